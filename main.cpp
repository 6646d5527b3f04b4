// Placeholder until the main window exists: prints what it is and exits.
#include <cstdio>

int main()
{
    std::puts("Kestrin Editor: the editor window is not built yet.");
    return 0;
}
