#pragma once

// The main interaction loop: rubber-band selections with the left button,
// each handed to the save command; Esc ends it.

// Returns when Esc is pressed while no drag is going on.
void SelectLoop();
