#pragma once
// Random choices on the run's seeded generator: a uniform index, one of a few values, and an index
// picked by integer weights (traffic groups, track pieces).

#include <vector>

class RandomHelper
{
public:
    // Uniform in 0 .. maximum - 1; 0 when maximum is 1 or less.
    static int NextInt(int maximum);

    template <class T> static T Choose(T a, T b) { return NextInt(2) == 0 ? a : b; }
    template <class T> static T Choose(T a, T b, T c)
    {
        const int i = NextInt(3);
        return i == 0 ? a : i == 1 ? b : c;
    }
    template <class T> static T Choose(T a, T b, T c, T d)
    {
        const int i = NextInt(4);
        return i == 0 ? a : i == 1 ? b : i == 2 ? c : d;
    }

    // An index drawn with chance weight / total; -1 when there is nothing to pick: an empty list, all
    // weights 0, or a weight list that is refused (a negative weight, a total beyond int) with an error.
    // Nothing is drawn from the generator unless an index can be picked.
    static int RandomIndexByProb(const std::vector<int>& probs);
};
