/*
 * Turns FEN text into a position and back. pos_set() parses into a local draft and copies it to
 * the caller only after read_fen() has accepted it, so a refusal changes nothing. The readers
 * consume one string_view from the front, so their order is fixed: castling needs the placed kings
 * and rooks, en passant needs the side to move, and the keys need all of these. pos_fen() writes
 * the same fields in the same order.
 */
#include "board/fen.h"

#include <cctype>

#include "board/check_info.h"
#include "board/keys.h"
#include "board/move_text.h"
#include "board/psqt.h"
#include "platform/text.h"

namespace tessary {
namespace {

// Removes one character, if there is one.
char take_char(std::string_view& text) {
    if (text.empty()) return '\0';
    const char c = text.front();
    text.remove_prefix(1);
    return c;
}

// Removes a field and the separator behind it.
std::string_view take_field(std::string_view& text, std::string_view separators) {
    // Without a separator the field is the whole rest, and take_char() then finds nothing to
    // remove.
    const std::string_view field = text.substr(0, text.find_first_of(separators));
    text.remove_prefix(field.size());
    take_char(text);
    return field;
}

FenError read_board(Position& pos, std::string_view field) {
    // The next square to fill. A full rank takes it from 56 to 64, and the slash brings it to 48,
    // which is A7. It may leave the board between pieces; only placing one there is refused.
    std::int64_t cursor = A8;
    for (const char c : field) {
        if (c >= '0' && c <= '9') cursor += c - '0';
        if (c == '/') cursor -= 16;

        const Piece pc = piece_from_char(c);
        if (pc == NO_PIECE) continue;
        if (cursor < 0 || cursor >= 64) return "a piece is off the board";
        // An overlong rank can climb back into filled squares: in "r/87q" the cursor goes from 57
        // to 41, 49 and 56, where the rook stands.
        if (!pos.empty(Square(cursor))) return "two pieces are on one square";
        // Tested before put_piece(), so no kind ever takes its last slot.
        if (pos.count(color_of(pc), type_of(pc)) == Position::SlotsPerPiece - 1)
            return "there are too many pieces of one kind";
        pos.put_piece(pc, Square(cursor++));
    }
    return std::nullopt;
}

FenError check_material(const Position& pos, Color c) {
    const auto beyond = [&](PieceType pt, int usual) {
        return std::max(pos.count(c, pt) - usual, 0);
    };
    // Pieces beyond the usual set must have been pawns. Three queens count as two promotions,
    // which leaves room for at most six pawns.
    const int promoted = beyond(KNIGHT, 2) + beyond(BISHOP, 2) + beyond(ROOK, 2) + beyond(QUEEN, 1);

    // The castling code later asks for the king's square, so there must be exactly one.
    if (pos.count(c, KING) != 1) return "each side must have exactly one king";
    if (pos.pieces(c, PAWN) & BackRanksBB) return "a pawn is on the first or last rank";
    if (pos.count(c, PAWN) > 8) return "a side has more than 8 pawns";
    if (pos.count(c, PAWN) + promoted > 8)
        return "a side has more promoted pieces than missing pawns";
    return std::nullopt;
}

// K and Q stand for the outermost rook on that side of the board, A to H for the rook on that file.
std::optional<Square> castling_rook(const Position& pos, Color c, char letter) {
    Bitboard rooks = pos.pieces(c, ROOK) & RankBB[relative_rank(c, RANK_1)];
    if (letter >= 'A' && letter <= 'H')
        rooks &= FileBB[letter - 'A'];
    else if (letter != 'K' && letter != 'Q')
        return std::nullopt;

    if (!rooks) return std::nullopt;
    // After a file letter at most one rook is left, so both ends give the same square.
    return letter == 'K' ? msb(rooks) : lsb(rooks);
}

void grant_castling(Position& pos, Color c, Square rook) {
    const Square king = pos.square(c, KING);
    const Wing wing = wing_of(king, rook);
    const CastlingRights right = castling_right(c, wing);
    const auto path = [](Square from, Square to) { return BetweenBB[from][to] | square_bb(to); };

    pos.state->castling_rights = pos.state->castling_rights | right;
    // Added to what is there, since the king's square can carry the rights of both wings.
    pos.castling_loss[king] = pos.castling_loss[king] | right;
    pos.castling_loss[rook] = pos.castling_loss[rook] | right;
    pos.castling_rook_from[right] = rook;
    // All squares that king and rook cross or land on, without their own two. For a king on E1 and
    // a rook on A1 these are B1, C1 and D1. A piece that already stands on its target adds only
    // that square, which the mask removes again.
    pos.castling_clear[right] =
        (path(king, castled_king_square(c, wing)) | path(rook, castled_rook_square(c, wing)))
        & ~(square_bb(king) | square_bb(rook));
}

void read_castling(Position& pos, std::string_view field) {
    // Unsigned, because std::islower() is undefined for negative values other than EOF.
    for (const unsigned char letter : field) {
        const Color c = std::islower(letter) ? BLACK : WHITE;
        const auto rook = castling_rook(pos, c, char(std::toupper(letter)));
        if (rook && relative_rank(c, pos.square(c, KING)) == RANK_1) grant_castling(pos, c, *rook);
    }
}

void read_en_passant(Position& pos, std::string_view& text) {
    const Color us = pos.side_to_move;
    const char file = take_char(text);
    if (file < 'a' || file > 'h') return;
    if (take_char(text) != (us == WHITE ? '6' : '3')) return;

    const Square target = make_square(file - 'a', relative_rank(us, RANK_6));
    // The square is kept only if an enemy pawn stands just past it and a pawn of ours attacks it.
    // After a white pawn's double step to e4, "e3" is dropped unless Black has a pawn on d4 or f4,
    // so the position key matches that of the same position without the field.
    if (pos.empty(target) && pos.piece_on(target - up(us)) == make_piece(~us, PAWN)
        && (pawn_attacks(~us, target) & pos.pieces(us, PAWN)))
        pos.state->ep_square = target;
}

// Both numbers wrap around in their fields.
void read_clocks(Position& pos, std::string_view text) {
    pos.state->halfmove_clock = std::uint8_t(take_number(text));
    // Plies count from 0: move 3 with Black to move gives 2 * 2 + 1 = 5, which pos_fen() turns
    // back into 3. Move number 0 is treated as 1.
    const int move_number = std::uint16_t(take_number(text));
    pos.plies_played =
        std::uint16_t(2 * std::max(move_number - 1, 0) + (pos.side_to_move == BLACK));
}

void compute_keys_and_sums(const Position& pos, PositionState& st) {
    st.pawn_key = zob.no_pawns;
    st.position_key = zob.castling[st.castling_rights];
    if (st.ep_square != NoEpSquare) st.position_key ^= zob.ep_file[file_of(st.ep_square)];
    if (pos.side_to_move == BLACK) st.position_key ^= zob.side;

    // The sums below only add to the entry, so they rely on it having been zeroed.
    for (const Square s : SquaresOf(pos.pieces())) {
        const Piece pc = pos.piece_on(s);
        st.position_key ^= zob.piece_square[pc][s];
        if (type_of(pc) == PAWN) st.pawn_key ^= zob.piece_square[pc][s];
        st.material_key += mat_key[pc];
        st.psq_score += psqt[pc][s];
        st.non_pawn_material[color_of(pc)] += NonPawnPieceValue[pc];
    }
}

// Fills an empty position whose entry is zeroed.
FenError read_fen(Position& pos, std::string_view fen) {
    if (const FenError error = read_board(pos, take_field(fen, " "))) return error;
    for (const Color c : Colors)
        if (const FenError error = check_material(pos, c)) return error;

    // Anything but 'w' means Black, even a missing field.
    pos.side_to_move = take_char(fen) == 'w' ? WHITE : BLACK;
    take_char(fen);
    if (checkers_of(pos, ~pos.side_to_move)) return "the side not to move is in check";

    read_castling(pos, take_field(fen, " \t\n\v\f\r"));
    read_en_passant(pos, fen);
    read_clocks(pos, fen);
    pos.state->checkers = checkers_of(pos, pos.side_to_move);
    compute_keys_and_sums(pos, *pos.state);
    return std::nullopt;
}

std::string board_field(const Position& pos) {
    std::string field;
    for (Rank r = RANK_8; r >= RANK_1; --r) {
        for (File f = FILE_A; f <= FILE_H; ++f) {
            const Piece pc = pos.piece_on(make_square(f, r));
            // A run of empty squares raises its digit in place. The test for the A file comes
            // first because the string is still empty at A8, where back() must not be called.
            if (pc != NO_PIECE)
                field += PieceToChar[pc];
            else if (f > FILE_A && std::isdigit(field.back()))
                ++field.back();
            else
                field += '1';
        }
        if (r != RANK_1) field += '/';
    }
    return field;
}

std::string castling_field(const Position& pos) {
    std::string field;
    for (const Color c : Colors)
        for (const Wing wing : {KING_SIDE, QUEEN_SIDE}) {
            const CastlingRights right = castling_right(c, wing);
            if (!(pos.state->castling_rights & right)) continue;
            // The file letter names the rook exactly, even when another rook stands further out,
            // and castling_rook() reads it back.
            const int letter =
                pos.chess960 ? 'A' + file_of(pos.castling_rook_from[right]) : "KQ"[wing];
            field += char(c == WHITE ? letter : std::tolower(letter));
        }
    return field.empty() ? "-" : field;
}

} // namespace

FenError pos_set(Position& pos, std::string_view fen, bool chess960) {
    PlyState draft_state = {};
    Position draft;
    draft.state = &draft_state;
    draft.chess960 = chess960;
    if (const FenError error = read_fen(draft, fen)) return error;

    // The draft must point at the caller's entry before it is copied, or pos would keep a pointer
    // to draft_state, which ends with this function.
    draft.state = pos.state;
    pos = draft;
    pos.state->position_state() = draft_state;
    pos_set_check_info(pos);
    return std::nullopt;
}

std::string pos_fen(const Position& pos) {
    const bool black = pos.side_to_move == BLACK;
    const Square ep_square = pos.state->ep_square;
    return concat(board_field(pos), black ? " b " : " w ", castling_field(pos), ' ',
                  ep_square == NoEpSquare ? "-" : uci_square(ep_square), ' ',
                  int(pos.state->halfmove_clock), ' ', (pos.plies_played - black) / 2 + 1);
}

} // namespace tessary
