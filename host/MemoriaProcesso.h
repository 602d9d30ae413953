#pragma once
// How the host's process keeps the memory it frees. glibc hands the top of its heap back to the
// system as soon as more than 128 KB of it is free, and gives every block above its threshold a
// mapping of its own; a program that builds a document of a few megabytes in small pieces (an
// NF-e of 500 items is 25,000 lines), frees it and builds the next then takes every page of it
// anew from the system, a page fault each, at every document. The host keeps up to 64 MB of
// freed heap for the next piece of work, and maps apart only blocks of 16 MB or more.
#include <cstdlib>  // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace erp::host {

inline void AjustaMemoriaDoProcesso()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace erp::host
