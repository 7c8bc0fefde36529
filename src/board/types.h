// The vocabulary of the whole engine: colours, pieces, squares, moves and values.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace tessary {

using Bitboard = std::uint64_t;
using Key = std::uint64_t;
using Depth = int;

inline constexpr int MaxPly = 128;

// No list can be longer than what nine queens, two rooks, two bishops, two knights and a king
// with both castling rights could do on an empty board.
inline constexpr int MaxMoves = 9 * 27 + 2 * 14 + 2 * 13 + 2 * 8 + 8 + 2;

// Colours and pieces. Like squares they mostly serve as indices, so they have the width of one.

enum Color : std::size_t { WHITE, BLACK };

enum PieceType : std::size_t { ALL_PIECES, PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING };

// Colour * 8 + type.
enum Piece : std::size_t { NO_PIECE };

inline constexpr std::array Colors = {WHITE, BLACK};
inline constexpr std::array PieceTypes = {PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING};
inline constexpr std::string_view PieceToChar = " PNBRQK  pnbrqk";

constexpr Color operator~(Color c) { return Color(c ^ 1); }
constexpr Piece operator~(Piece pc) { return Piece(pc ^ 8); }
constexpr Piece make_piece(Color c, PieceType pt) { return Piece(c * 8 + pt); }
constexpr PieceType type_of(Piece pc) { return PieceType(pc & 7); }
constexpr Color color_of(Piece pc) { return Color(pc >> 3); }

// NO_PIECE for a character that is no piece letter.
constexpr Piece piece_from_char(char letter) {
    const std::size_t code = PieceToChar.find(letter);
    return code == PieceToChar.npos ? NO_PIECE : Piece(code);
}

// Squares

// clang-format off
enum Square : std::size_t {
    A1, B1, C1, D1, E1, F1, G1, H1,
    A2, B2, C2, D2, E2, F2, G2, H2,
    A3, B3, C3, D3, E3, F3, G3, H3,
    A4, B4, C4, D4, E4, F4, G4, H4,
    A5, B5, C5, D5, E5, F5, G5, H5,
    A6, B6, C6, D6, E6, F6, G6, H6,
    A7, B7, C7, D7, E7, F7, G7, H7,
    A8, B8, C8, D8, E8, F8, G8, H8,
    NO_SQUARE
};
// clang-format on

using File = int;
using Rank = int;

inline constexpr File FILE_A = 0, FILE_B = 1, FILE_C = 2, FILE_D = 3, FILE_E = 4, FILE_F = 5,
                      FILE_G = 6, FILE_H = 7;
inline constexpr Rank RANK_1 = 0, RANK_2 = 1, RANK_3 = 2, RANK_4 = 3, RANK_5 = 4, RANK_6 = 5,
                      RANK_7 = 6, RANK_8 = 7;

enum Direction : int {
    NORTH = 8,
    SOUTH = -8,
    EAST = 1,
    WEST = -1,
    NORTH_EAST = 9,
    NORTH_WEST = 7,
    SOUTH_EAST = -7,
    SOUTH_WEST = -9
};

constexpr Square operator+(Square s, Direction d) { return Square(s + std::size_t(d)); }
constexpr Square operator-(Square s, Direction d) { return Square(s - std::size_t(d)); }

// Directions as a player sees them.
constexpr Direction up(Color c) { return c == WHITE ? NORTH : SOUTH; }
constexpr Direction up_right(Color c) { return c == WHITE ? NORTH_EAST : SOUTH_WEST; }
constexpr Direction up_left(Color c) { return c == WHITE ? NORTH_WEST : SOUTH_EAST; }

constexpr Square make_square(File f, Rank r) { return Square(r * 8 + f); }
constexpr File file_of(Square s) { return File(s & 7); }
constexpr Rank rank_of(Square s) { return Rank(s >> 3); }
constexpr Square flip_file(Square s) { return Square(s ^ 7); }
constexpr Square flip_rank(Square s) { return Square(s ^ 56); }

constexpr Square relative_square(Color c, Square s) { return Square(s ^ (c * 56)); }
constexpr Rank relative_rank(Color c, Rank r) { return r ^ Rank(c * 7); }
constexpr Rank relative_rank(Color c, Square s) { return relative_rank(c, rank_of(s)); }

// How far a file or a rank is from the nearer edge, 0 to 3.
constexpr int edge_distance(int line) { return std::min(line, 7 - line); }

constexpr int line_distance(int a, int b) { return a < b ? b - a : a - b; }
constexpr int file_distance(Square a, Square b) { return line_distance(file_of(a), file_of(b)); }
constexpr int rank_distance(Square a, Square b) { return line_distance(rank_of(a), rank_of(b)); }

constexpr bool is_dark(Square s) { return (file_of(s) + rank_of(s)) % 2 == 0; }
constexpr bool opposite_colors(Square a, Square b) { return is_dark(a) != is_dark(b); }

// Castling

// A set of four bits: white's king side and queen side, then black's.
using CastlingRights = unsigned;

enum Wing : unsigned { KING_SIDE, QUEEN_SIDE };

constexpr CastlingRights castling_right(Color c, Wing wing) { return 1u << (2 * c + wing); }
constexpr CastlingRights castling_rights_of(Color c) { return 3u << (2 * c); }

constexpr Wing wing_of(Square king, Square rook) { return king < rook ? KING_SIDE : QUEEN_SIDE; }

constexpr Square castled_king_square(Color c, Wing wing) {
    return relative_square(c, wing == KING_SIDE ? G1 : C1);
}

constexpr Square castled_rook_square(Color c, Wing wing) {
    return relative_square(c, wing == KING_SIDE ? F1 : D1);
}

// Moves

// Bits 0-5: destination; 6-11: origin; 12-13: promotion type - KNIGHT; 14-15: kind.
// Castling is written as the king taking its own rook.
enum Move : std::uint32_t { NO_MOVE = 0, NULL_MOVE = 65 };

enum MoveKind : unsigned { MOVE_NORMAL, MOVE_PROMOTION, MOVE_EN_PASSANT, MOVE_CASTLING };

constexpr Move make_move(Square from, Square to, MoveKind kind = MOVE_NORMAL) {
    return Move((kind << 14) + (from << 6) + to);
}

constexpr Move make_promotion(Square from, Square to, PieceType pt) {
    return Move(make_move(from, to, MOVE_PROMOTION) + ((pt - KNIGHT) << 12));
}

constexpr Square from_square(Move m) { return Square(m >> 6 & 63); }
constexpr Square to_square(Move m) { return Square(m & 63); }
constexpr unsigned from_to(Move m) { return m & 0xFFF; }
constexpr MoveKind kind_of(Move m) { return MoveKind(m >> 14); }
constexpr PieceType promotion_type(Move m) { return PieceType((m >> 12 & 3) + KNIGHT); }

// False for NO_MOVE and NULL_MOVE.
constexpr bool is_real_move(Move m) { return from_square(m) != to_square(m); }

struct ScoredMove {
    Move move;
    int value;
};

// Values

using Value = int;

inline constexpr Value KnownWinValue = 10000;
inline constexpr Value MateValue = 32000;
inline constexpr Value InfiniteValue = 32001;
inline constexpr Value NoValue = 32002;
inline constexpr Value MateInMaxPlyValue = MateValue - 2 * MaxPly;
inline constexpr Value TablebaseWinValue = MateValue - MaxPly;
inline constexpr Value MaxNonMateValue = TablebaseWinValue - 1;

constexpr Value mate_in(int ply) { return MateValue - ply; }
constexpr Value mated_in(int ply) { return ply - MateValue; }

// Storage

// A small value kept in one byte and handed out at full width. Unlike a store through a plain
// uint8_t, a store to it does not make the compiler reload everything else from memory.
template <typename T>
class Byte {
public:
    Byte() = default;
    constexpr Byte(T value) : stored(Stored(value)) {}
    constexpr operator T() const { return T(stored); }

private:
    enum class Stored : std::uint8_t {};
    Stored stored;
};

template <typename T, std::size_t Size, std::size_t... Sizes>
struct NestedArray {
    using Type = std::array<typename NestedArray<T, Sizes...>::Type, Size>;
};

template <typename T, std::size_t Size>
struct NestedArray<T, Size> {
    using Type = std::array<T, Size>;
};

// Table<T, 2, 64> is indexed like T[2][64].
template <typename T, std::size_t... Sizes>
using Table = typename NestedArray<T, Sizes...>::Type;

// The table whose entry i is entry(Index(i)).
template <std::size_t Size, typename Index = int>
constexpr auto table_of(auto entry) {
    std::array<decltype(entry(Index())), Size> table = {};
    for (std::size_t i = 0; i < Size; ++i) table[i] = entry(Index(i));
    return table;
}

constexpr auto table_by_square(auto entry) { return table_of<64, Square>(entry); }

template <std::size_t Size, typename Index>
constexpr auto table_by_index_and_square(auto entry) {
    return table_of<Size, Index>(
        [&](Index i) { return table_by_square([&](Square s) { return entry(i, s); }); });
}

constexpr auto table_by_color_and_square(auto entry) {
    return table_by_index_and_square<2, Color>(entry);
}

constexpr auto table_by_piece_and_square(auto entry) {
    return table_by_index_and_square<16, Piece>(entry);
}

constexpr auto table_by_two_squares(auto entry) {
    return table_by_index_and_square<64, Square>(entry);
}

inline constexpr auto AllSquares = table_by_square([](Square s) { return s; });

} // namespace tessary
