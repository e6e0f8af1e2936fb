#include "platform/usage.h"

#include <cstdio>
#include <cstring>

namespace platform {

int help_or_usage(int argc, char** argv, bool understood, const char* usage_line,
                  const char* help_text) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage_line, stdout);
    std::fputs(help_text, stdout);
    return 0;
  }
  if (understood) return -1;
  std::fputs(usage_line, stderr);
  return 2;
}

}  // namespace platform
