// King and pawn against king, solved: one bit per position.
#pragma once

#include "board/types.h"

namespace tessary {

// Whether white wins. The pawn is white and stands on the files a to d.
bool bitbases_probe(Square white_king, Square pawn, Square black_king, Color side_to_move);

} // namespace tessary
