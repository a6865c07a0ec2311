// The process entry of programs written for the original platform: main
// builds the command line the original hands WinMain and returns what
// WinMain returns.
#include <string>

#include "platform/win32/command_line.h"
#include "platform/win32/include/windows.h"

int main(int argc, char** argv) {
    std::string commandLine = ziru::win32::JoinCommandLine(argc, argv);
    return WinMain(GetModuleHandleA(nullptr), NULL, commandLine.data(), SW_SHOWDEFAULT);
}
