#include "core/account_setup.h"

#include <cstring>
#include <vector>

#include "core/fyx_addin.h"

void CFyxAddin::SetUpAccount(ClientInfo*) {}
void CFyxAddin::ReadLoginInfo(ClientInfo*) {}

void MaskDigits(char* buf, int n)
{
    if (buf == nullptr || n <= 0)
        return;
    // Work from a copy: the table's output must not feed later positions.
    std::vector<char> src(buf, buf + n);
    for (int i = 0; i < n; ++i) {
        const int c = static_cast<signed char>(src[i]);
        int k = ((c - 48) * 3) / 2;
        if (k < 0)
            break;
        if (k >= 10)
            k %= 10;
        buf[i] = kMaskDigitsTable[k];
    }
}

void SetClientInfoDefaults(ClientInfo*) {}
