/*
 * Turns a table name into the counts, keys and flags that describe its material, and builds the
 * list of names. The constructor reads the letters once and derives the rest from the counts it
 * gathers. The names come from pairing armies, which grow recursively by one piece at a time.
 */
#include "tablebases/signature.h"

#include "board/keys.h"

namespace tessary {
namespace {

// Strongest first.
constexpr std::string_view PieceLetters = "QRBNP";

// Every way to give a king so many pieces, from the strongest to the weakest.
std::vector<std::string> armies(int size) {
    if (size == 0) return {"K"};

    std::vector<std::string> larger;
    for (const std::string& army : armies(size - 1)) {
        // A new piece is never stronger than the last, so KRB arises but KBR does not. A lone K
        // has no place among the letters, hence the start at 0.
        const std::size_t weakest = size == 1 ? 0 : PieceLetters.find(army.back());
        for (const char letter : PieceLetters.substr(weakest)) larger.push_back(army + letter);
    }
    return larger;
}

} // namespace

TableSignature::TableSignature(std::string_view table_name) : name(table_name), key(0), key2(0) {
    const std::size_t versus = name.find('v');
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i == versus) continue;
        const Piece pc = make_piece(i < versus ? WHITE : BLACK, type_of(piece_from_char(name[i])));
        ++count[pc];
        key += mat_key[pc];
        key2 += mat_key[~pc];
    }
    num = int(name.size()) - 1;
    symmetric = key == key2;
    // The kings give two single pieces, so one more is enough: KRvK has three, KRRvK just two.
    lead_kind = std::ranges::count(count, 1) >= 3 ? THREE_UNIQUE_LEAD : KINGS_LEAD;

    const int white = count[make_piece(WHITE, PAWN)], black = count[make_piece(BLACK, PAWN)];
    // KPPvKP has two white pawns against one black, so black leads and pawn_count becomes {1, 2}.
    const bool black_leads = black && (!white || white > black);
    has_pawns = white || black;
    pawn_count = {black_leads ? black : white, black_leads ? white : black};
}

std::vector<std::string> table_names() {
    std::vector<std::string> names;
    for (int total = 1; total <= MaxTablePieces - 2; ++total)
        for (int weak_size = total / 2; weak_size >= 0; --weak_size) {
            const auto strong = armies(total - weak_size), weak = armies(weak_size);
            // With equal sizes, starting at i keeps KQvKR and leaves out its mirror KRvKQ.
            const bool same_size = 2 * weak_size == total;
            for (std::size_t i = 0; i < strong.size(); ++i)
                for (std::size_t j = same_size ? i : 0; j < weak.size(); ++j)
                    names.push_back(strong[i] + 'v' + weak[j]);
        }
    return names;
}

} // namespace tessary
