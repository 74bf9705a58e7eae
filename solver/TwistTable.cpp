// Sticker-place permutations of every single-layer quarter twist.
#include "TwistTable.h"

#include "BuiltOnce.h"

#include <cassert>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

// Works out where each quarter twist of each layer carries each sticker place, by turning grid
// positions and normals with the model's rotation matrices. The constructor stores the result in
// two forms: full image tables, which Image looks up for a single place, and short lists of the
// places that move, which ApplyTo walks to twist a whole array. A negative axis uses the same data
// as the inverse permutation. Callers share one table per size through TwistTableFor.
constexpr int kMaxMoved = 8 * 8 + 4 * 8;   // an outer layer of the largest cube

} // namespace

// n_ has to be declared before where_, because PlaceCount() reads it while where_ is being sized.
TwistTable::TwistTable(int n)
    : n_(n), where_(static_cast<size_t>(PlaceCount()))
{
    assert(n >= 2 && n <= 8);
    int grid[3];
    for (grid[2] = 0; grid[2] < n; ++grid[2])
        for (grid[1] = 0; grid[1] < n; ++grid[1])
            for (grid[0] = 0; grid[0] < n; ++grid[0])
                for (int a = 0; a < 3; ++a) {
                    // A cubie has a sticker only where it meets the outside, so a corner passes
                    // this test for all three axes and an inner cubie for none.
                    if (grid[a] != 0 && grid[a] != n - 1)
                        continue;
                    const int normal = (grid[a] == 0 ? -1 : +1) * (a + 1);
                    const StickerPlace p = PlaceOf(normal, grid, n);
                    Where& w = where_[(static_cast<int>(p.face) * n + p.row) * n + p.col];
                    std::copy(grid, grid + 3, w.grid);
                    w.normal = normal;
                }

    for (int a = 0; a < 3; ++a) {
        // Twist turns a cubie by the matrix of the axis code, so a sticker's
        // place and normal turn by it too.
        const CubieTransform& r = rotationMatrices[(a + 1) + 3];
        for (int k = 0; k < n; ++k) {
            forward_[a][k].resize(where_.size());
            backward_[a][k].resize(where_.size());
            for (Place p = 0; p < where_.size(); ++p)
                forward_[a][k][p] = backward_[a][k][p] = p;
        }
        // Only entries of the place's own layer are overwritten; the tables of the other layers
        // keep the identity set above.
        for (Place p = 0; p < where_.size(); ++p) {
            const Where& w = where_[p];
            const int k = w.grid[a];
            int centre[3], normal[3] = { 0, 0, 0 };
            // Doubled coordinates put the cube's centre at 0 and stay whole for even n: for n = 4,
            // grid 0..3 becomes −3, −1, 1, 3. The cast back to int truncates, so the turned values
            // must come out exact.
            for (int i = 0; i < 3; ++i)
                centre[i] = 2 * w.grid[i] - (n - 1);
            normal[std::abs(w.normal) - 1] = w.normal > 0 ? 1 : -1;
            int grid[3], turnedNormal = 0;
            for (int row = 0; row < 3; ++row) {
                double c = 0, e = 0;
                for (int j = 0; j < 3; ++j) {
                    c += r[4 * j + row] * centre[j];
                    e += r[4 * j + row] * normal[j];
                }
                grid[row] = (static_cast<int>(c) + (n - 1)) / 2;
                if (e > 0.5) turnedNormal = row + 1;
                if (e < -0.5) turnedNormal = -(row + 1);
            }
            const StickerPlace to = PlaceOf(turnedNormal, grid, n);
            const Place image = static_cast<Place>((static_cast<int>(to.face) * n + to.row) * n + to.col);
            forward_[a][k][p] = image;
            backward_[a][k][image] = p;
            // The middle sticker of a face on an odd cube turns on the spot and is left out of the
            // lists.
            if (image != p) {
                moved_[a][k].push_back(p);
                movedTo_[a][k].push_back(image);
            }
        }
    }
}

Place TwistTable::Image(Place place, int axis, int layer) const
{
    const int a = std::abs(axis) - 1;
    return axis > 0 ? forward_[a][layer][place] : backward_[a][layer][place];
}

Place TwistTable::Image(Place place, const RubikCube::Action& action) const
{
    if (action.axis == 0)
        return place;
    const int a = std::abs(action.axis) - 1;
    // A place lies in one layer per axis and a turn about that axis keeps it there, so a single
    // mask bit decides.
    const int k = where_[place].grid[a];
    return (action.layers >> k) & 1u ? Image(place, action.axis, k) : place;
}

template <class T>
void TwistTable::ApplyTo(std::vector<T>& values, const RubikCube::Action& action) const
{
    if (action.axis == 0)
        return;
    const int a = std::abs(action.axis) - 1;
    for (int k = 0; k < n_; ++k) {
        if (!((action.layers >> k) & 1u))
            continue;
        const std::vector<Place>& from = action.axis > 0 ? moved_[a][k] : movedTo_[a][k];
        const std::vector<Place>& to = action.axis > 0 ? movedTo_[a][k] : moved_[a][k];
        const size_t count = from.size();
        assert(count <= static_cast<size_t>(kMaxMoved));
        // Plain pointers: this is the innermost loop of every search, and
        // should stay quick in unoptimised builds too.
        T carried[kMaxMoved];
        T* v = values.data();
        const Place* f = from.data();
        const Place* t = to.data();
        // Everything is read before anything is written: both lists hold the same places, so
        // copying directly would overwrite values still to be moved.
        for (size_t i = 0; i < count; ++i)
            carried[i] = v[f[i]];
        for (size_t i = 0; i < count; ++i)
            v[t[i]] = carried[i];
    }
}

void TwistTable::Apply(Stickers& stickers, const RubikCube::Action& action) const
{
    assert(stickers.n == n_);
    ApplyTo(stickers.colour, action);
}

void TwistTable::Apply(std::vector<Place>& labels, const RubikCube::Action& action) const
{
    ApplyTo(labels, action);
}

const TwistTable& TwistTableFor(int n)
{
    assert(n >= 2 && n <= 8);
    static BuiltOnce<TwistTable> tables[9];
    return tables[n].Get([n] { return std::make_unique<TwistTable>(n); });
}
