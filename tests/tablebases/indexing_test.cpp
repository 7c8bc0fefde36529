// Real files exist here only for up to four pieces, so the larger index spaces are tested by their
// properties.
#include "tablebases/indexing.h"

#include <gmock/gmock.h>
#include <random>
#include <set>
#include <unordered_map>

#include "board/keys.h"
#include "tablebases/index_tables.h"

namespace tessary::test {
namespace {

// One table's material together with the order in which its pieces are stored, one letter each,
// and the encodings that follow from both. squares[i] is the square of pieces[i] throughout.
struct Layout {
    Layout(std::string_view name, std::string_view stored, GroupOrder order) : table(name) {
        for (std::size_t i = 0; i < stored.size(); ++i) pieces[i] = piece_from_char(stored[i]);
        // With pawns there is an encoding for each file, A to D, that the leading pawn may be on;
        // without pawns only the first is used. An order that make_encoding refuses throws here.
        for (File f = FILE_A; f <= FILE_D; ++f)
            encodings[f] = make_encoding(table, pieces, order, f).value();
    }

    // Unique across the four files.
    TableIndex index_of(StoredSquares squares) const {
        // squares is a copy, so the caller's placement keeps its order whatever the encoding does
        // to it.
        const File f = table.has_pawns ? choose_leading_pawn(table, squares) : FILE_A;
        const TableIndex index =
            (table.has_pawns ? encode_pawn : encode_piece)(table, encodings[f], squares);
        EXPECT_LT(index, encodings[f].size);
        // Index 5 on file C becomes 4 * 5 + 2 = 22, and dividing by 4 gives the 5 back.
        return 4 * index + f;
    }

    bool can_stand(const StoredSquares& squares, int i) const {
        const Square s = squares[i];
        if (type_of(pieces[i]) == PAWN && edge_distance(rank_of(s)) == 0) return false;
        // For two opposing kings the comparison yields true, or 1, so they may not be one step
        // apart. For other pairs the limit is 0, which rules out only the same square.
        for (int j = 0; j < i; ++j)
            if (king_steps(squares[j], s)
                <= (type_of(pieces[i]) == KING && pieces[j] == ~pieces[i]))
                return false;
        return true;
    }

    std::vector<StoredSquares> mirror_images(const StoredSquares& squares) const {
        std::vector<StoredSquares> images = {squares};
        // Each flip doubles the list, to 2, 4 and then 8 images. Pawns have a direction, so with
        // them only the files may be flipped and 2 images remain.
        for (const auto flip : {flip_file, flip_rank, flipdiag}) {
            // Runs over a copy, as push_back may move the vector's elements.
            for (StoredSquares image : std::vector(images)) {
                std::ranges::transform(image, image.begin(), flip);
                images.push_back(image);
            }
            if (table.has_pawns) break;
        }
        return images;
    }

    bool are_symmetric(const StoredSquares& a, const StoredSquares& b) const {
        // Compares boards rather than lists of squares, so two like pieces that have changed
        // places make no difference.
        const auto board = [this](const StoredSquares& squares) {
            std::array<Piece, 64> placed = {};
            for (int i = 0; i < table.num; ++i) placed[squares[i]] = pieces[i];
            return placed;
        };
        return std::ranges::count(mirror_images(a), board(b), board) > 0;
    }

    // When the leading group is its own mirror image, the format stores both placements.
    bool is_stored_twice(const StoredSquares& squares) const {
        const auto lead = std::span(squares).first(encodings[0].norm[0]);
        // If two pawns tie for the lowest flap, either of them could be the one that leads.
        if (table.has_pawns)
            return std::ranges::count(lead, flap(std::ranges::min(lead, {}, flap)), flap) > 1;
        // The first check finds all leading pieces on the diagonal from a1 to h8. For the second,
        // flipping the files turns the other long diagonal into that one.
        return std::ranges::none_of(lead, offdiag)
               || std::ranges::none_of(lead, [](Square s) { return offdiag(flip_file(s)); });
    }

    TableSignature table;
    StoredPieces pieces = {};
    std::array<Encoding, 4> encodings;
};

// Visits every placement of the pieces first to last - 1, with the others where they are.
void for_each_placement(const Layout& layout, StoredSquares& squares, int first, int last,
                        auto visit) {
    // The pieces from last on stay where the caller put them, and a placement is dropped if a
    // moved piece is in their way.
    if (first == last) {
        for (int i = last; i < layout.table.num; ++i)
            if (!layout.can_stand(squares, i)) return;
        return visit();
    }
    // Like pieces go on ascending squares only, so a set of three pawns comes up once instead of
    // six times.
    const bool follows_its_like = first > 0 && layout.pieces[first] == layout.pieces[first - 1];
    for (unsigned s = follows_its_like ? squares[first - 1] + 1 : 0; s <= H8; ++s) {
        squares[first] = Square(s);
        if (layout.can_stand(squares, first))
            for_each_placement(layout, squares, first + 1, last, visit);
    }
}

} // namespace

TEST(TableNames, EveryMaterialOnceAndFewEnoughPerHashBucket) {
    std::set<Key> keys;
    std::array<int, 1024> bucket_sizes = {};
    const std::vector<std::string> names = table_names();
    for (const std::string& name : names) {
        const TableSignature table(name);
        // The set merges the two keys if they are equal, so only a second table with the same
        // material can make the insertion fail.
        for (const Key key : std::set{table.key, table.key2}) {
            EXPECT_TRUE(keys.insert(key).second) << name;
            // The top 10 bits choose one of the 1024 buckets.
            ++bucket_sizes[key >> 54];
        }
    }
    EXPECT_EQ(names.size(), 510u);
    EXPECT_THAT(names, ::testing::IsSupersetOf({"KQvKR", "KRPvKQ", "KQPvKRR", "KPPPPvK"}));
    EXPECT_EQ(std::ranges::max(bucket_sizes), 5);
}

TEST(Indexing, OnlySymmetricPlacementsShareAnIndex) {
    // Where the kings are fixed, indices is the number of ways to place the rest: four queens on
    // 62 free squares give 557845, three pawns on 48 squares 17296, and three on the 47 left
    // beside G5 give 16215. The squares given for the moving pieces are overwritten.
    const struct {
        Layout layout;
        StoredSquares squares;
        int first, last;
        std::size_t indices;
    } cases[] = {
        {{"KRvK", "RKk", {0}}, {}, 0, 3, 28056}, // All but those with the kings side by side.
        {{"KQQQQvK", "KkQQQQ", {1}}, {C2, G7}, 2, 6, 557845},
        {{"KNNNvKR", "rKkNNN", {0}}, {H4, C2, G7}, 3, 6, 35990},
        {{"KPPPvKR", "PPPrKk", {2}}, {A1, A1, A1, B1, C8, H1}, 0, 3, 17296},
        {{"KPPPPvK", "PPPPKk", {1}}, {A1, A1, A1, A1, C8, H1}, 0, 4, 194580},
        {{"KPPPvKP", "pPPPKk", {3, 1}}, {G5, A1, A1, A1, C8, H1}, 1, 4, 16215}};

    for (auto [layout, squares, first, last, indices] : cases) {
        SCOPED_TRACE(layout.table.name);
        std::unordered_map<TableIndex, StoredSquares> seen;
        for_each_placement(layout, squares, first, last, [&] {
            // emplace keeps the first placement met with an index, and later ones are compared
            // with that.
            const auto [earlier, is_new] = seen.emplace(layout.index_of(squares), squares);
            EXPECT_TRUE(is_new || layout.are_symmetric(earlier->second, squares));
        });
        EXPECT_EQ(seen.size(), indices);
    }
}

TEST(Indexing, SymmetricPlacementsShareAnIndex) {
    const Layout layouts[] = {{"KQRvKBN", "QbKRnk", {2}}, {"KRRvKNN", "KkRRnn", {1}},
                              {"KBBBvK", "kKBBB", {0}},   {"KPPvKPP", "PPppKk", {1, 3}},
                              {"KRPvKBN", "PRbnKk", {5}}, {"KPPPPvK", "PPPPkK", {0}}};
    std::mt19937 random(7);
    TableIndex largest = 0;

    for (const Layout& layout : layouts)
        for (int round = 0; round < 5000; ++round) {
            StoredSquares squares = {};
            for (int i = 0; i < layout.table.num; ++i) do
                    squares[i] = Square(random() % 64);
                while (!layout.can_stand(squares, i));

            const TableIndex index = layout.index_of(squares);
            largest = std::max(largest, index / 4);
            if (layout.is_stored_twice(squares)) continue;
            for (const StoredSquares& image : layout.mirror_images(squares))
                ASSERT_EQ(layout.index_of(image), index) << layout.table.name;
        }
    // Makes sure that the samples reached indices which do not fit into 32 bits.
    EXPECT_GT(largest, TableIndex(1) << 32);
}

} // namespace tessary::test
