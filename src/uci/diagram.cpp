/*
 * Builds one string out of the drawn board, the FEN, the key in sixteen columns and the squares of
 * the checking pieces. Two tablebase lines follow when the piece count and castling rights permit
 * a lookup. Nothing is printed here; the caller does that.
 */
#include "uci/diagram.h"

#include "board/fen.h"
#include "board/move_text.h"
#include "platform/text.h"
#include "tablebases/probe.h"
#include "tablebases/registry.h"

namespace tessary {
namespace {

// The min stops the unsigned subtraction from wrapping round when the text is wider than the
// column; such text comes back unpadded.
std::string right_aligned(const std::string& text, std::size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

// The recursion puts the higher digits first: 26 gives "1" from the inner call, then digit 10,
// "A". A key of 0 still yields "0".
std::string hexadecimal(Key key) {
    return (key >= 16 ? hexadecimal(key / 16) : "") + "0123456789ABCDEF"[key % 16];
}

std::string board_diagram(const Position& pos) {
    constexpr std::string_view Rule = "\n +---+---+---+---+---+---+---+---+\n";
    std::string text(Rule);
    for (Rank r = RANK_8; r >= RANK_1; --r) {
        for (File f = FILE_A; f <= FILE_H; ++f)
            text += concat(" | ", PieceToChar[pos.piece_on(make_square(f, r))]);
        text += concat(" |", Rule);
    }
    return text;
}

template <typename T>
std::string probe_line(std::string_view label, Probe<T> probe) {
    return concat("\nTablebases ", label, ": ", right_aligned(concat(int(probe.value)), 4), " (",
                  int(probe.success), ')');
}

} // namespace

std::string describe_position(Position& pos) {
    std::string text =
        concat(board_diagram(pos), "\nFen: ", pos_fen(pos),
               "\nKey: ", right_aligned(hexadecimal(pos.state->position_key), 16), "\nCheckers: ");
    for (const Square s : SquaresOf(pos.checkers())) text += uci_square(s) + ' ';

    // Syzygy tables hold no positions with castling rights, so few pieces alone do not suffice.
    if (pos.piece_count() <= TB_MaxCardinality() && !pos.state->castling_rights) {
        text += probe_line("WDL", TB_probe_wdl(pos));
        text += probe_line("DTZ", TB_probe_dtz(pos));
    }
    return text + '\n';
}

} // namespace tessary
