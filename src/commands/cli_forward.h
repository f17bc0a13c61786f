// The command-line parser's classes by name only. CLI11 is some 10,000 lines
// of headers: only the modules that build or run a command line read them,
// not every file that includes a command's header.
#pragma once

namespace CLI {
class App;
class ParseError;
}  // namespace CLI
