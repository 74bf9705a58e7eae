// The places of the pieces a reduction moves about: centre pieces (one
// sticker) and edge wings (two stickers), in orbits, and where each
// single-layer quarter twist carries them.
#pragma once

#include "TwistTable.h"

#include <vector>

// One piece's place. A wing's stickers are in an order every twist keeps
// (the first, second and the wing's offset from its edge's middle make a
// right-handed turn), so a wing carries its first sticker onto the first
// sticker of its new place. A centre's second sticker is its first.
struct Slot {
    Place first = 0;
    Place second = 0;
};

// The single-layer quarter twists: index (axis·n + layer)·2 + (0 positive, 1 negative code).
int LayerTwistCount(int n);
RubikCube::Action LayerTwist(int index, int n);
int InverseLayerTwist(int index);

struct SlotSet {
    std::vector<Slot> slots;
    std::vector<int> orbit;              // per slot
    std::vector<int> indexInOrbit;       // per slot
    std::vector<std::vector<int>> members;   // per orbit: its slots
    std::vector<int> slotOfPlace;        // per place: the slot whose first sticker it is, or −1
    std::vector<std::vector<int>> image; // per layer twist: where it carries each slot

    int OrbitCount() const { return static_cast<int>(members.size()); }
};

// The centre pieces that move: on odd sizes the middle one of each face stays.
SlotSet CentreSlots(const TwistTable& table);
// The edge wings: on odd sizes not the middle edge pieces.
SlotSet WingSlots(const TwistTable& table);
