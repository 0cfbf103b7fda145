#pragma once
// Copying out of a file mapping without the risk of a bus error. A page of a mapping that lies
// beyond the end of its file (the file was cut after it was mapped) raises SIGBUS when touched;
// F_GuardedCopy catches that and answers false instead. A SIGBUS raised anywhere else keeps the
// action it had before.

#include <cstddef>

// Copies `bytes` from `src` to `dst`; false when reading `src` raised SIGBUS (then `dst` holds
// an unspecified part of the bytes).
bool F_GuardedCopy(void* dst, const void* src, std::size_t bytes);
