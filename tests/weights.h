#pragma once

// Load weights for the tests' tables.

#include "statics/loadsandpole.h"

#include <initializer_list>

namespace testweights {

// Weights in tenths from a list, F1 first; the rest 1.0.
inline statics::LoadWeights weightsOf(std::initializer_list<int> tenths)
{
    statics::LoadWeights w = statics::equalWeights();
    int n = 1;
    for (int t : tenths)
        w[n++] = t;
    return w;
}

} // namespace testweights
