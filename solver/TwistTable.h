// Twists as permutations of sticker places, derived from the model's own
// geometry (PlaceOf and the quarter-turn matrices), so that searches twist a
// plain array of colours instead of the cubie transforms.
#pragma once

#include "model/RubikCube.h"
#include "model/Stickers.h"

#include <cstdint>
#include <vector>

// A sticker place: face·n² + row·n + column, the index into Stickers::colour.
using Place = uint16_t;

class TwistTable {
public:
    explicit TwistTable(int n);

    int Size() const { return n_; }
    int PlaceCount() const { return kFaceCount * n_ * n_; }

    // Where one quarter twist of one layer carries `place`: `axis` is a signed
    // axis code as in RubikCube::Action; places off the layer stay.
    Place Image(Place place, int axis, int layer) const;
    // The same for every layer the action selects.
    Place Image(Place place, const RubikCube::Action& action) const;

    // Twists the colours (or any per-place labels) as the model twists the cube.
    void Apply(Stickers& stickers, const RubikCube::Action& action) const;
    void Apply(std::vector<Place>& labels, const RubikCube::Action& action) const;

    // The cubie grid position (0..n−1 per axis) a place lies on, and the signed
    // axis code of its outward normal.
    struct Where {
        int grid[3];
        int normal;
    };
    const Where& Locate(Place place) const { return where_[place]; }

    // Whether a place is a centre piece's: off its face's outer rows and columns.
    bool IsCentrePlace(Place place) const
    {
        const int row = place / n_ % n_, col = place % n_;
        return row > 0 && row < n_ - 1 && col > 0 && col < n_ - 1;
    }

private:
    template <class T> void ApplyTo(std::vector<T>& values, const RubikCube::Action& action) const;

    int n_;
    std::vector<Where> where_;
    // Per axis (x, y, z) and layer: the places a twist with the positive axis
    // code moves, and where each goes.
    std::vector<Place> moved_[3][8];
    std::vector<Place> movedTo_[3][8];
    // Image of every place under the positive and negative quarter twists.
    std::vector<Place> forward_[3][8];
    std::vector<Place> backward_[3][8];
};

// The table of size n (2..8), built on first use; safe to call from any thread.
const TwistTable& TwistTableFor(int n);
