// The platform's MFC and ATL classes used by the module: the application
// object, rectangles, strings, GDI region owners, images and the message
// box.
#pragma once

#include "afx/app.h"
#include "afx/image.h"
#include "afx/message_box.h"
#include "afx/rect.h"
#include "afx/string.h"
#include "windows.h"
