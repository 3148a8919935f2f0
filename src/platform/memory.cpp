// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memory.h"

#include <malloc.h>

void ReturnFreedPicturesPromptly() {
    // Fixed thresholds: the C library would otherwise raise them after the first big block
    // is freed and keep later pictures in its heap.
    constexpr int kThreshold = 64 * 1024;
    mallopt(M_MMAP_THRESHOLD, kThreshold);
    mallopt(M_TRIM_THRESHOLD, kThreshold);
}
