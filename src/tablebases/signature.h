// The material of a table, which is all that its name tells.
#pragma once

#include <string>
#include <vector>

#include "board/types.h"

namespace tessary {

// Kings included.
inline constexpr int MaxTablePieces = 6;

// What leads the index of a table without pawns: three pieces that each occur once, or, when there
// are no such three, the two kings.
enum LeadKind { THREE_UNIQUE_LEAD = 0, KINGS_LEAD = 2 };

// The side that the name gives first counts as white.
struct TableSignature {
    explicit TableSignature(std::string_view table_name); // Such as "KRPvKR".

    std::string name;
    Key key;                        // The material key.
    Key key2;                       // The same with the colours exchanged.
    std::array<int, 16> count = {}; // By piece.
    int num;                        // Of all pieces.
    bool symmetric;
    bool has_pawns;
    LeadKind lead_kind;
    // The pawns that lead the index (of the side with fewer, if both have some), then the others.
    std::array<int, 2> pawn_count;
};

// The name of every table of three to six pieces, the stronger side first.
std::vector<std::string> table_names();

} // namespace tessary
