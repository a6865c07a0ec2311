// A program of WinMain alone: prints what the entry handed it and returns
// the number of characters of its command line, which becomes the exit
// code.
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    std::printf("instance %s\n", hInstance == GetModuleHandle(NULL) ? "module" : "other");
    std::printf("previous %s\n", hPrevInstance == NULL ? "null" : "set");
    std::printf("show %s\n", nCmdShow == SW_SHOWDEFAULT ? "default" : "other");
    std::printf("line [%s]\n", lpCmdLine);
    return (int)strlen(lpCmdLine);
}
