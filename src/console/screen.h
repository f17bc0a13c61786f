// The small screen routines every screen of the program uses.
#pragma once

namespace kx {

// Key mode: raw keys, no echo, cursor hidden.
void start_screen();
// Line mode: typed lines with echo, cursor shown.
void finish_screen();
// Waits for a key that is one of the characters of valid ("dD hH fF") and
// returns it; a space and any other key are ignored.
int read_valid(const char* valid);
// 1 when a key is waiting, else 0; never takes the key, never waits.
int keys_pressed();
void cursor_off();
void cursor_on();
// A diagnostic of a code the data should never hold, printed at the cursor
// and shown at once; the drive goes on with the values unchanged.
void report_data_fault(const char* text);
// Clears the screen in the current attribute and draws the green title box.
void kolm_header();

// The credit lines of the title box, 33 characters each.
inline constexpr const char* kCreditLine1 = "  A cab ride on British metals   ";
inline constexpr const char* kCreditLine2 = "    for the text terminal        ";

}  // namespace kx
