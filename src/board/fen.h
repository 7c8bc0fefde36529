// Positions as text. This is where a position from outside is checked, once and for all.
#pragma once

#include <optional>
#include <string>

#include "board/position.h"

namespace tessary {

inline constexpr std::string_view StartFen =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Why a FEN was refused; empty when it was accepted.
using FenError = std::optional<std::string_view>;

// Sets the board and the entry that pos.state points at. Unknown characters, missing fields, and
// castling rights or an en-passant square that cannot be are passed over. A position that the
// engine could not play safely is refused, and then nothing changes.
[[nodiscard]] FenError pos_set(Position& pos, std::string_view fen, bool chess960);

std::string pos_fen(const Position& pos);

} // namespace tessary
