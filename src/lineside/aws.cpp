#include "lineside/aws.h"

#include "lineside/signal_pair.h"
#include "platform/platform.h"

namespace kx {

bool aws_caution(int type, int count, int flag) {
  switch (type) {
    case 0:
    case 1: return count <= 2;  // red, yellow, double yellow
    case 2: return count <= 1;
    case 3:
    case 5:
    case 7: return flag == 1;
    case 4:
    case 6:
    case 8: return count == 0;
    case 9:
    case 11: return true;
    case 10: return false;  // buffer stops ring the bell
    case 12:
    case 13: return flag == 1 || count == 0;
    default: return false;
  }
}

void getAWS(int& aws_status, int type, int count, int flag) {
  // Every magnet changes the value, so that the cab rings the bell anew even
  // after an earlier clear or cancelled indication.
  aws_status = aws_status == kAwsNone ? kAwsClear : kAwsNone;
  if (type < 0 || type >= kSignalTypes) {
    console().print("sigs: Got Invliad signal type");
    console().refresh_screen();
    return;
  }
  if (aws_caution(type, count, flag)) aws_status = kAwsCaution;
}

}  // namespace kx
