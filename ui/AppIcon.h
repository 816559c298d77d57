// The program's icon, from the PNG renderings built into the program.
#pragma once

#include <QIcon>

QIcon AppIcon();
