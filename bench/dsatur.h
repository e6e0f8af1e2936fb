// A plain DSATUR branch and bound for four colours, written for the benchmark
// as the reference for what an exact method that works on the graph itself
// costs. It shares no code with the engine: it sees only neighbour sets.
//
// Each connected part is coloured on its own, so a part that has no colouring
// is not searched again under every colouring of the others. Within a part the
// next node is the uncoloured one with the most distinct colours among its
// neighbours (ties: most uncoloured neighbours, then the lowest index); it
// tries each colour its neighbours leave free, and a colour not used yet only
// as the next new one, so no two branches differ by a renaming of colours.
#pragma once

#include <cstdint>

// vecinos[i] has bit j set when nodes i and j are joined (n <= 32, no loops).
// True when four colours suffice; then color[i] in 0..3 for each node and
// joined nodes differ. On false color is left in no particular state.
bool dsatur_cuatro(int n, const std::uint32_t* vecinos, int* color);
