// Message maps: a window class lists what it handles in public constexpr tables named kMessages,
// kCommands, kCommandRanges and kNotifies (any of them may be left out), and its OnMessage hands
// each message to dispatchMessageMap, which finds the handler.
#pragma once

#include <windows.h>

#include <type_traits>

template <class T> struct MessageEntry {
    UINT message;
    LRESULT (T::*handler)(WPARAM, LPARAM);
};

// WM_COMMAND from a control, menu or accelerator: id and notification code (BN_CLICKED is 0).
template <class T> struct CommandEntry {
    int id;
    WORD code;
    void (T::*handler)();
};

// Ids made at run time, such as a list of menu items: the handler is told which one.
template <class T> struct CommandRangeEntry {
    int first;
    int last;
    WORD code;
    void (T::*handler)(int id);
};

template <class T> struct NotifyEntry {
    int id;
    UINT code;
    LRESULT (T::*handler)(NMHDR*);
};

namespace message_map {

template <class T, class = void> struct HasMessages : std::false_type {};
template <class T> struct HasMessages<T, std::void_t<decltype(T::kMessages)>> : std::true_type {};
template <class T, class = void> struct HasCommands : std::false_type {};
template <class T> struct HasCommands<T, std::void_t<decltype(T::kCommands)>> : std::true_type {};
template <class T, class = void> struct HasCommandRanges : std::false_type {};
template <class T> struct HasCommandRanges<T, std::void_t<decltype(T::kCommandRanges)>> : std::true_type {};
template <class T, class = void> struct HasNotifies : std::false_type {};
template <class T> struct HasNotifies<T, std::void_t<decltype(T::kNotifies)>> : std::true_type {};

// Control ids travel as 16 bits in WM_COMMAND: -1 arrives as 0xFFFF.
inline bool sameId(int entryId, UINT_PTR id) {
    return static_cast<WORD>(entryId) == static_cast<WORD>(id);
}

} // namespace message_map

template <class T>
bool dispatchMessageMap(T& self, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if constexpr (message_map::HasMessages<T>::value) {
        for (const auto& entry : T::kMessages) {
            if (entry.message == message) {
                result = (self.*entry.handler)(wParam, lParam);
                return true;
            }
        }
    }
    if (message == WM_COMMAND) {
        const WORD id = LOWORD(wParam);
        const WORD code = HIWORD(wParam);
        if constexpr (message_map::HasCommands<T>::value) {
            for (const auto& entry : T::kCommands) {
                if (message_map::sameId(entry.id, id) && entry.code == code) {
                    (self.*entry.handler)();
                    result = 0;
                    return true;
                }
            }
        }
        if constexpr (message_map::HasCommandRanges<T>::value) {
            for (const auto& entry : T::kCommandRanges) {
                if (entry.first <= id && id <= entry.last && entry.code == code) {
                    (self.*entry.handler)(id);
                    result = 0;
                    return true;
                }
            }
        }
    }
    if constexpr (message_map::HasNotifies<T>::value) {
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            for (const auto& entry : T::kNotifies) {
                if (message_map::sameId(entry.id, header->idFrom) && entry.code == header->code) {
                    result = (self.*entry.handler)(header);
                    return true;
                }
            }
        }
    }
    return false;
}
