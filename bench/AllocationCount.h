#pragma once
#include <cstdint>

// How many times the program has asked for heap memory (the benchmarks replace operator new to count).
uint64_t allocationCount();
