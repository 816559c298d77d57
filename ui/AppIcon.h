// The program's icon, drawn at every size it is asked for.
#pragma once

#include <QIcon>

QIcon AppIcon();
