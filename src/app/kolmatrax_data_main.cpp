// kolmatrax-data: the data tools' command line.
#include <cstdio>

int main() {
  std::fputs(
      "usage: kolmatrax-data COMMAND [ARGUMENTS]\n"
      "The data tools that create, check and convert database files.\n"
      "No commands are available in this version.\n",
      stderr);
  return 2;
}
