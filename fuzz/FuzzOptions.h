#pragma once

// Freed memory waits in AddressSanitizer's quarantine (256 MB by default) before it is reused,
// which alone would break the targets' 256 MB resident limit; a picture may take 64 MB.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
