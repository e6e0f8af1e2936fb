// The command-line convention of the tools: `--help` alone prints the usage
// line and the help text on standard output, status 0; a command line the
// tool does not understand prints the usage line alone on standard error,
// status 2.
#pragma once

namespace platform {

// The exit status when the tool is to stop here, having printed what it
// should; -1 when it is to go on.
int help_or_usage(int argc, char** argv, bool understood, const char* usage_line,
                  const char* help_text);

}  // namespace platform
