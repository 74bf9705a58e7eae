// Centre and wing places, their orbits, and their images under the twists.
#include "PieceSlots.h"

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <numeric>

namespace {

bool OnBorder(int v, int n) { return v == 0 || v == n - 1; }

// Union-find root, for gathering the slots a twist can exchange.
int Root(std::vector<int>& parent, int i)
{
    // Each step also points a slot at its grandparent, which keeps the chains short over the many
    // unions.
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// Fills in the orbits and the images of `set.slots` under every layer twist.
void FinishSlots(SlotSet& set, const TwistTable& table)
{
    const int n = table.Size();
    const int count = static_cast<int>(set.slots.size());
    // Stays −1 for a wing's second sticker, for corners and for the middle pieces left out.
    set.slotOfPlace.assign(static_cast<size_t>(table.PlaceCount()), -1);
    for (int s = 0; s < count; ++s)
        set.slotOfPlace[set.slots[s].first] = s;

    std::vector<int> parent(static_cast<size_t>(count));
    std::iota(parent.begin(), parent.end(), 0);
    set.image.assign(static_cast<size_t>(LayerTwistCount(n)), std::vector<int>(static_cast<size_t>(count)));
    for (int m = 0; m < LayerTwistCount(n); ++m) {
        const RubikCube::Action twist = LayerTwist(m, n);
        for (int s = 0; s < count; ++s) {
            const Slot& from = set.slots[s];
            // Finds a slot only because twists keep the sticker order: a wing landing with its
            // second sticker on a first place would break the lookup and the assert.
            const int t = set.slotOfPlace[table.Image(from.first, twist)];
            assert(t >= 0 && set.slots[t].second == table.Image(from.second, twist));
            set.image[m][s] = t;
            // Joins each slot with its image, so after all the twists two slots share a root
            // exactly when some sequence of twists carries one to the other.
            parent[Root(parent, s)] = Root(parent, t);
        }
    }

    std::vector<int> orbitOfRoot(static_cast<size_t>(count), -1);
    set.orbit.resize(static_cast<size_t>(count));
    set.indexInOrbit.resize(static_cast<size_t>(count));
    // Orbits are numbered by their lowest slot and list their members in slot order, so
    // members[orbit[s]][indexInOrbit[s]] is s.
    for (int s = 0; s < count; ++s) {
        int& o = orbitOfRoot[Root(parent, s)];
        if (o < 0) {
            o = static_cast<int>(set.members.size());
            set.members.emplace_back();
        }
        set.orbit[s] = o;
        set.indexInOrbit[s] = static_cast<int>(set.members[o].size());
        set.members[o].push_back(s);
    }
}

} // namespace

int LayerTwistCount(int n) { return 3 * n * 2; }

RubikCube::Action LayerTwist(int index, int n)
{
    // With n = 4, index 13 halves to 6: axis 6 / 4 + 1 = 2, layer 6 % 4 = 2, and being odd it is
    // the negative twist.
    const int axis = index / 2 / n + 1;
    const int layer = index / 2 % n;
    return { static_cast<uint8_t>(1u << layer), static_cast<int8_t>(index % 2 ? -axis : axis) };
}

// The two directions of a layer differ only in the lowest bit, as 12 and 13 do.
int InverseLayerTwist(int index) { return index ^ 1; }

SlotSet CentreSlots(const TwistTable& table)
{
    const int n = table.Size();
    SlotSet set;
    for (int f = 0; f < kFaceCount; ++f)
        for (int r = 1; r < n - 1; ++r)
            for (int c = 1; c < n - 1; ++c) {
                // Twists carry the middle pieces only onto one another, so without them every
                // other centre still has a slot to land on.
                if (n % 2 == 1 && r == n / 2 && c == n / 2)
                    continue;
                const Place p = static_cast<Place>((f * n + r) * n + c);
                set.slots.push_back({ p, p });
            }
    FinishSlots(set, table);
    return set;
}

SlotSet WingSlots(const TwistTable& table)
{
    const int n = table.Size();
    // The two stickers of each edge cubie, found from the places' positions.
    std::vector<int> firstAt(static_cast<size_t>(n * n * n), -1);
    SlotSet set;
    for (Place p = 0; p < table.PlaceCount(); ++p) {
        // Two border coordinates mean an edge; a corner has three and a centre one. The count must
        // be tested before grid[along] is read, since a corner leaves `along` at −1.
        const TwistTable::Where& w = table.Locate(p);
        int border = 0, along = -1;
        for (int a = 0; a < 3; ++a) {
            if (OnBorder(w.grid[a], n))
                ++border;
            else
                along = a;
        }
        if (border != 2 || (n % 2 == 1 && w.grid[along] == n / 2))
            continue;
        // Both stickers of a cubie share its grid position, so the first one waits here and the
        // second completes the slot, once per wing.
        int& other = firstAt[(w.grid[2] * n + w.grid[1]) * n + w.grid[0]];
        if (other < 0) {
            other = p;
            continue;
        }
        // Order the stickers so that normal(first) × normal(second) points
        // the way the wing sits from its edge's middle.
        const TwistTable::Where& v = table.Locate(static_cast<Place>(other));
        int e1[3] = {}, e2[3] = {};
        e1[std::abs(v.normal) - 1] = v.normal > 0 ? 1 : -1;
        e2[std::abs(w.normal) - 1] = w.normal > 0 ? 1 : -1;
        const int cross[3] = { e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                               e1[0] * e2[1] - e1[1] * e2[0] };
        // Doubled to stay whole, and never zero, since the middle pieces of odd sizes were skipped
        // above. With n = 4, layers 1 and 2 give −1 and 1, so the two wings of an edge take
        // opposite sticker orders. A twist is a rotation and keeps handedness, hence the order
        // too.
        const int offset = 2 * w.grid[along] - (n - 1);
        const bool rightHanded = cross[along] * offset > 0;
        set.slots.push_back(rightHanded ? Slot{ static_cast<Place>(other), p } : Slot{ p, static_cast<Place>(other) });
    }
    FinishSlots(set, table);
    return set;
}
