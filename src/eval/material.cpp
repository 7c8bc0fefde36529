#include "eval/material.h"

#include "board/keys.h"
#include "board/psqt.h"

namespace tessary {

constexpr std::array<EndgameFunction, 22> endgame_funcs = {
    nullptr,      EvaluateKPK,  EvaluateKNNK, EvaluateKBNK, EvaluateKRKP, EvaluateKRKB,
    EvaluateKRKN, EvaluateKQKP, EvaluateKQKR, EvaluateKXK,  ScaleKNPK,    ScaleKNPKB,
    ScaleKRPKR,   ScaleKRPKB,   ScaleKBPKB,   ScaleKBPKN,   ScaleKBPPKB,  ScaleKRPPKRP,
    ScaleKBPsK,   ScaleKQKRPs,  ScaleKPsK,    ScaleKPKP};

namespace {

// Where in endgame_funcs the runs that endgame_codes select begin, and the functions that are
// selected by a rule.
enum : unsigned { FIRST_EVALUATION = 1, KXK = 9, FIRST_SCALING, KBPsK = 18, KQKRPs, KPsK, KPKP };

// The strong side is in upper case. The first half selects evaluations, the second scalings.
constexpr std::array<std::string_view, 16> endgame_codes = {
    "KPk",  "KNNk",  "KBNk",  "KRkp",  "KRkb",  "KRkn",  "KQkp",   "KQkr",
    "KNPk", "KNPkb", "KRPkr", "KRPkb", "KBPkb", "KBPkn", "KBPPkb", "KRPPkrp"};
constexpr unsigned EvaluationCodes = 8;

// At 2 * code + strong side.
constexpr auto endgame_keys = table_of<2 * endgame_codes.size(), std::size_t>(
    [](std::size_t i) { return material_key_of(endgame_codes[i / 2], i % 2 == BLACK); });

// The non-pawn material at which the ending begins, and that of a full middle game.
constexpr Value EndgameLimit = 3915, MiddleGameLimit = 15258;

// The imbalance is a polynomial in the piece counts, the bishop pair being a piece of its own.
// Rows and columns: pair, pawn, knight, bishop, rook, queen.
// clang-format off
constexpr int Own[6][6] = {
    {1667},
    {  40,   0},
    {  32, 255,  -3},
    {   0, 104,   4,   0},
    { -26,  -2,  47, 105, -149},
    {-185,  24, 122, 137, -134, 0}};

constexpr int Their[6][6] = {
    {   0},
    {  36,   0},
    {   9,  63,   0},
    {  59,  65,  42,   0},
    {  46,  39,  24, -24,    0},
    { 101, 100, -37, 141,  268, 0}};
// clang-format on

// By number of pawns.
constexpr std::array<int, 9> PawnsSet = {24, -32, 107, -51, 117, -9, -126, -21, 31};

using Counts = std::array<int, 6>;

Counts piece_counts(const Position& pos, Color c) {
    return {pos.count(c, BISHOP) >= 2, pos.count(c, PAWN), pos.count(c, KNIGHT),
            pos.count(c, BISHOP),      pos.count(c, ROOK), pos.count(c, QUEEN)};
}

int imbalance(const Counts& ours, const Counts& theirs) {
    int sum = PawnsSet[ours[PAWN]];
    for (std::size_t i = 0; i < ours.size(); ++i)
        for (std::size_t j = 0; j <= i; ++j)
            sum += ours[i] * (Own[i][j] * ours[j] + Their[i][j] * theirs[j]);
    return sum;
}

int game_phase(const Position& pos) {
    const Value material = std::clamp(pos.non_pawn_material(), EndgameLimit, MiddleGameLimit);
    return (material - EndgameLimit) * MiddleGamePhase / (MiddleGameLimit - EndgameLimit);
}

// Enters the function for a known ending, after which nothing else is needed.
bool recognise_ending(const Position& pos, MaterialHashEntry& entry) {
    const auto found = unsigned(std::ranges::find(endgame_keys, entry.key) - endgame_keys.begin());
    const unsigned code = found / 2;
    const auto strong = Color(found % 2);

    const auto evaluate_with = [&](unsigned function, Color side) {
        entry.eval_func = function;
        entry.eval_func_side = side;
        return true;
    };
    if (code < EvaluationCodes) return evaluate_with(FIRST_EVALUATION + code, strong);
    for (const Color c : Colors)
        if (!more_than_one(pos.pieces(~c)) && pos.non_pawn_material(c) >= RookValueMg)
            return evaluate_with(KXK, c);

    if (code == endgame_codes.size()) return false;
    entry.scale_func[strong] = FIRST_SCALING + code - EvaluationCodes;
    return true;
}

// The scaling functions that cover more than one set of material.
unsigned generic_scale_func(const Position& pos, Color us) {
    const Value material = pos.non_pawn_material(us);
    const int our_pawns = pos.count(us, PAWN), their_pawns = pos.count(~us, PAWN);

    if (material == BishopValueMg && our_pawns) return KBPsK;
    if (material == QueenValueMg && !our_pawns && pos.count(~us, ROOK) == 1 && their_pawns)
        return KQKRPs;
    if (pos.non_pawn_material() == 0 && our_pawns) {
        if (!their_pawns) return KPsK;
        if (our_pawns + their_pawns == 2) return KPKP;
    }
    return 0;
}

// Short of pawns it takes more than an extra minor piece to win.
ScaleFactor default_scale_factor(const Position& pos, Color us) {
    const Value ours = pos.non_pawn_material(us), theirs = pos.non_pawn_material(~us);
    if (ours - theirs > BishopValueMg || pos.count(us, PAWN) > 1) return ScaleNormal;
    if (pos.count(us, PAWN) == 1) return ScaleOnePawn;
    if (ours < RookValueMg) return ScaleDraw;
    return theirs <= BishopValueMg ? 4 : 14;
}

} // namespace

MaterialHashEntry analyse_material(const Position& pos) {
    MaterialHashEntry entry = {};
    entry.key = pos.state->material_key;
    entry.game_phase = std::int16_t(game_phase(pos));
    entry.scale_factor = {ScaleNormal, ScaleNormal};
    if (recognise_ending(pos, entry)) return entry;

    for (const Color c : Colors) {
        entry.scale_func[c] = generic_scale_func(pos, c);
        entry.scale_factor[c] = default_scale_factor(pos, c);
    }
    const Counts white = piece_counts(pos, WHITE), black = piece_counts(pos, BLACK);
    entry.imbalance = std::int16_t((imbalance(white, black) - imbalance(black, white)) / 16);
    return entry;
}

} // namespace tessary
