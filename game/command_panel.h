#pragma once
// The command panel: arrows entered with the mouse, confirmed with OK, select
// the play mode and prepare the peek picture shown while the main picture is
// held down.
#include <string_view>

#include "form_port.h"

// Return or Space on b1: shows the panel with an empty entry.
void b1Click(FormPort& port);

// A press on one of the four arrow labels; arrow is the label's own caption,
// one of kArrowLeft, kArrowUp, kArrowDown, kArrowRight. Any other text is a
// programming error: std::invalid_argument, and nothing happens.
void ArrowMouseDown(FormPort& port, std::string_view arrow);

// A press on OK: hides the panel and selects the mode whose command equals the
// entry, if any. The entry is emptied at the end; a picture that fails to load
// ends the handler with its error before that, with the mode already set.
void Label11MouseDown(FormPort& port);

// Pressing and releasing a mouse button on the main picture.
void cgMouseDown(FormPort& port);
void cgMouseUp(FormPort& port);
