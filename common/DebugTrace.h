#pragma once
// The trace routine every part of the program calls with diagnostic texts.
// It does nothing; the format attribute still lets the compiler check each
// call's arguments against its format.
__attribute__((format(printf, 1, 2))) inline void DebugTrace(const char* /*format*/, ...) {}
