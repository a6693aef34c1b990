#pragma once
// The form asks for MS Gothic faces, which no free system has; these are the
// Japanese Gothics a Debian desktop offers in their place, best match first.
#include <QFont>

// Proportional Gothic, for the window and its controls.
QFont WindowFont();  // bold, 15 pixels
// Fixed-pitch Gothic, for the command panel.
QFont PanelFont(int pixel_height);  // bold
