// What the program sets up for the whole application before its window is
// made: its names, its font and its visual style.
#pragma once

void SetUpApplication();
