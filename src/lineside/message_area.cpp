/*
 * Blanks the message area by printing kMessageWidth spaces from its first column.
 */
#include "lineside/message_area.h"

#include "platform/platform.h"

namespace kx {

void clear_message_area() { console().print_at(kMessageRow, kMessageCol, "%*s", kMessageWidth, ""); }

}  // namespace kx
