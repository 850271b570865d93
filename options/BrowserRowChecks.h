// Compile-time checks over a family's browser rows: a row with a taken id or bit must not build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace row_checks {

// The category words' bits of the browsers without a row (OptionSet.h): a row takes another.
constexpr std::uint32_t kFixedBits = 0x0EF;
// The ids of the navigation tree's pages.
constexpr int kFirstPageId = 345;
constexpr int kLastPageId = 389;

constexpr bool isSingleBit(std::uint32_t bit) {
    return bit != 0 && (bit & (bit - 1)) == 0;
}

// True when no two of the values are equal.
template <std::size_t N> constexpr bool distinct(const int (&values)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (values[i] == values[j]) return false;
    return true;
}

template <std::size_t N> constexpr bool contains(const int (&values)[N], int value) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value) return true;
    return false;
}

// Each row's bit is one bit of its own, page id inside the range, and page id, dialog id and every
// check box unlike any other row's. `Rows` holds rows with bit, pageId, dialogId and controls.
template <class Row, std::size_t N> constexpr bool rowsAreSound(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        const Row& a = rows[i];
        if (!isSingleBit(a.bit) || (a.bit & kFixedBits) != 0) return false;
        if (a.pageId < kFirstPageId || a.pageId > kLastPageId) return false;
        if (!distinct(a.controls)) return false;
        for (std::size_t j = i + 1; j < N; ++j) {
            const Row& b = rows[j];
            if (a.bit == b.bit || a.pageId == b.pageId || a.dialogId == b.dialogId) return false;
            for (int control : a.controls)
                if (contains(b.controls, control)) return false;
        }
    }
    return true;
}

// Rows of two families share no bit, page id, dialog id or check box.
template <class RowA, std::size_t N, class RowB, std::size_t M>
constexpr bool familiesApart(const RowA (&a)[N], const RowB (&b)[M]) {
    for (const RowA& x : a)
        for (const RowB& y : b) {
            if (x.bit == y.bit || x.pageId == y.pageId || x.dialogId == y.dialogId) return false;
            for (int control : x.controls)
                if (contains(y.controls, control)) return false;
        }
    return true;
}

} // namespace row_checks
