// The namespace of the inline pixel code. The span loop files are built once per instruction
// set with that set's compiler flags, and each gets its own namespace for the inline helpers
// it shares with the rest of the renderer: otherwise the linker could keep an AVX2 build of,
// say, lerp() for code that must run on any processor.
#pragma once

#ifndef VELLORA_ISA
#define VELLORA_ISA plain
#endif
