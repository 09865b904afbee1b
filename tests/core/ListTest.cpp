/*
 * Tests a doubly linked list whose nodes carry their own links, and the sorted list built on it. A
 * list owns its nodes and deletes them when it is destroyed, while removing or detaching hands
 * them back to the caller. The counting node types enter themselves in one shared set, and the
 * fixture requires that set to be empty after each test, so leaks and double deletes show up in
 * every test that uses them. Sorted insertion is checked with small fixed cases and with a long
 * random run against a plain vector model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CNodeBild.h"
#include "CNodeStichwort.h"
#include "T_OSrtList.h"

namespace zv {
namespace {

// Keeps the set of live nodes: a leak leaves one behind, a second delete of the same node fails.
std::set<const void*>& LiveNodes() {
    static std::set<const void*> live;
    return live;
}

// Construction enters the address and destruction must find it there. The list deletes through a
// base pointer, so the check also relies on the virtual destructor.
class CountingNode : public T_OIntNode {
  public:
    explicit CountingNode(int key) {
        SetKey(key);
        LiveNodes().insert(this);
    }
    ~CountingNode() override { EXPECT_EQ(LiveNodes().erase(this), 1u) << "deleted twice"; }
};

class CountingKeyword : public CNodeStichwort {
  public:
    CountingKeyword(const QString& name, std::int16_t number) {
        SetName(name);
        SetNumber(number);
        LiveNodes().insert(this);
    }
    ~CountingKeyword() override { EXPECT_EQ(LiveNodes().erase(this), 1u) << "deleted twice"; }
};

class ListTest : public ::testing::Test {
  protected:
    // The set outlives a single test, so leftovers of a failed test must not be charged to the
    // next one.
    void SetUp() override { LiveNodes().clear(); }
    // Runs after the test body has returned and its local lists are destroyed, so whatever is
    // still registered was not deleted by anyone.
    void TearDown() override { EXPECT_TRUE(LiveNodes().empty()) << LiveNodes().size() << " nodes leaked"; }
};

// The keys from head to tail, after checking both link directions and the count.
std::vector<int> Keys(const T_OList& list) {
    std::vector<int> keys;
    const T_ONode* prev = nullptr;
    for (const T_ONode* p = list.GetHead(); p; p = p->GetNext()) {
        EXPECT_EQ(p->GetPrev(), prev);
        // The cast is unchecked, so the list may hold integer nodes only.
        keys.push_back(static_cast<const T_OIntNode*>(p)->GetKey());
        prev = p;
    }
    // For an empty list prev is still null, so the tail must be null too.
    EXPECT_EQ(list.GetTail(), prev);
    EXPECT_EQ(list.GetCount(), static_cast<int>(keys.size()));
    return keys;
}

// The counterpart for keyword lists, with the same unchecked cast. It follows the forward links
// only and compares the count, but not the back links.
std::vector<std::string> Names(const T_OList& list) {
    std::vector<std::string> names;
    for (const T_ONode* p = list.GetHead(); p; p = p->GetNext()) {
        names.push_back(static_cast<const CNodeStichwort*>(p)->GetName().toStdString());
    }
    EXPECT_EQ(list.GetCount(), static_cast<int>(names.size()));
    return names;
}

TEST_F(ListTest, SortedInsertOfIntegers) {
    const struct {
        std::vector<int> input;
        int duplicateMode;
        std::vector<int> expected;
    } cases[] = {
        {{5, 3, 8, 5}, 1, {3, 5, 8}},
        {{5, 3, 8, 5}, 0, {3, 5, 5, 8}},
        {{1, 1, 1}, 1, {1}},
        {{1, 1, 1}, 0, {1, 1, 1}},
        {{9, 7, 5, 3, 1}, 1, {1, 3, 5, 7, 9}},
        {{1, 9, 5, 3, 7, 3, 9, 1}, 1, {1, 3, 5, 7, 9}},
        {{1, 9, 5, 3, 7, 3, 9, 1}, 0, {1, 1, 3, 3, 5, 7, 9, 9}},
    };
    for (const auto& c : cases) {
        T_OSrtList list;
        // The mode is consulted while inserting, so it has to be set before the first node goes
        // in.
        list.SetDuplicateMode(c.duplicateMode);
        // The direction does not turn an integer order around.
        list.SetDirection(1);
        // The list takes ownership at once and deletes a refused duplicate itself, which the
        // fixture confirms.
        for (int key : c.input) list.Insert(new CountingNode(key), 0);
        EXPECT_EQ(Keys(list), c.expected);
    }
}

TEST_F(ListTest, EqualNodesInKeepModeGoBeforeTheFirstEqualOne) {
    T_OSrtList list;
    list.SetDuplicateMode(0);
    auto* first = new CountingNode(5);
    auto* low = new CountingNode(1);
    auto* high = new CountingNode(9);
    list.Insert(first, 0);
    list.Insert(low, 0);
    list.Insert(high, 0);
    auto* second = new CountingNode(5);
    list.Insert(second, 0);
    // The order is now 1, 5, 5, 9 with the newer 5 in front of the older one.
    EXPECT_EQ(low->GetNext(), second);
    EXPECT_EQ(second->GetNext(), first);
    auto* atHead = new CountingNode(1);
    list.Insert(atHead, 0);
    EXPECT_EQ(list.GetHead(), atHead);
    // The tail is the exception: a key equal to the last one, but not to the first, is put behind
    // it.
    auto* atTail = new CountingNode(9);
    list.Insert(atTail, 0);
    EXPECT_EQ(list.GetTail(), atTail);
}

TEST_F(ListTest, KeywordsByNameAndNumberInBothDirections) {
    const struct {
        std::int16_t key;
        std::int16_t direction;
        std::vector<std::string> expected;
    } cases[] = {
        {CNodeStichwort::kSortByName, 0, {"Berg", "See", "Wald", "berg"}},
        {CNodeStichwort::kSortByName, 1, {"berg", "Wald", "See", "Berg"}},
        {CNodeStichwort::kSortByNumber, 0, {"See", "Berg", "berg", "Wald"}},
        {CNodeStichwort::kSortByNumber, 1, {"Wald", "berg", "Berg", "See"}},
    };
    for (const auto& c : cases) {
        T_OSrtList list;
        list.SetDirection(c.direction);
        list.Insert(new CountingKeyword("Wald", 40), c.key);
        list.Insert(new CountingKeyword("See", 10), c.key);
        list.Insert(new CountingKeyword("berg", 30), c.key);
        list.Insert(new CountingKeyword("Berg", 20), c.key);
        EXPECT_EQ(Names(list), c.expected) << c.key << "/" << c.direction;
    }
}

TEST_F(ListTest, ResortByNumberDropsEqualCountsOnlyInDefaultMode) {
    for (int mode : {0, 1}) {
        T_OSrtList list;
        list.SetDuplicateMode(0);
        for (auto [name, number] :
             {std::pair{"Alpen", 3}, {"Bach", 1}, {"Dorf", 3}, {"Eis", 2}, {"Fels", 1}}) {
            list.Insert(new CountingKeyword(name, static_cast<std::int16_t>(number)), 0);
        }
        // All names differ, so the filling keeps all five nodes whatever the mode. Only the mode
        // set here decides what happens to equal numbers in Resort.
        list.SetDuplicateMode(mode);
        list.Resort(CNodeStichwort::kSortByNumber);
        EXPECT_EQ(list.GetSortKey(), CNodeStichwort::kSortByNumber);
        if (mode == 0) {
            // The nodes are taken in name order and inserted anew by number. Dorf (3) equals the
            // tail Alpen and goes behind it, Eis (2) goes between Bach and Alpen, and Fels (1)
            // equals the head Bach and goes in front of it.
            EXPECT_EQ(Names(list), (std::vector<std::string>{"Fels", "Bach", "Eis", "Alpen", "Dorf"}));
        } else {
            // The first node of each number wins: Dorf is refused because of Alpen, Fels because
            // of Bach, and both are deleted.
            EXPECT_EQ(Names(list), (std::vector<std::string>{"Bach", "Eis", "Alpen"}));
        }
    }
}

TEST_F(ListTest, ToggledDirectionTwiceSortsAscendingAgain) {
    T_OSrtList list;
    for (const char* name : {"b", "d", "a", "c"}) list.Insert(new CountingKeyword(name, 0), 0);
    // The direction is part of the list's state, and Resort applies it to the nodes already
    // linked. A second toggle brings back the first state.
    list.ToggleDirection();
    list.Resort(0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"d", "c", "b", "a"}));
    list.ToggleDirection();
    list.Resort(0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ListTest, NodesThatCannotBeComparedOnlyEnterAnEmptyList) {
    T_OSrtList list;
    auto* first = new CNodeBild;
    first->SetNr(7);
    // The first node is linked without any comparison. The second one has no order against it
    // under key 0 and is refused.
    list.Insert(first, 0);
    list.Insert(new CNodeBild, 0);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), first);

    // Another node type is not comparable either, and is deleted, not misread.
    T_OSrtList keywords;
    keywords.Insert(new CountingKeyword("a", 1), 0);
    keywords.Insert(new CountingNode(1), 0);
    // Keywords have no order for key 7, so even a node of the right type is refused.
    keywords.Insert(new CountingKeyword("b", 1), 7);
    EXPECT_EQ(Names(keywords), (std::vector<std::string>{"a"}));
    keywords.Insert(nullptr, 0);
    EXPECT_EQ(keywords.GetCount(), 1);
}

TEST_F(ListTest, RemoveUnlinksWithoutDeleting) {
    // The values serve as indexes into the node array below, so their order must match it.
    enum Which { kHead, kMiddle, kTail };
    const struct {
        Which which;
        std::vector<int> rest;
    } cases[] = {{kHead, {2, 3}}, {kMiddle, {1, 3}}, {kTail, {1, 2}}};
    for (const auto& c : cases) {
        T_OList list;
        CountingNode* nodes[3] = {new CountingNode(1), new CountingNode(2), new CountingNode(3)};
        for (auto* node : nodes) list.AddTail(node);
        CountingNode* removed = nodes[c.which];
        list.Remove(removed);
        EXPECT_EQ(Keys(list), c.rest);
        EXPECT_FALSE(list.Contains(removed));
        // The removed node is still alive and belongs to the caller again, who has to delete it.
        EXPECT_EQ(LiveNodes().count(removed), 1u);
        delete removed;
    }

    T_OList single;
    auto* only = new CountingNode(1);
    single.AddTail(only);
    single.Remove(only);
    EXPECT_TRUE(single.IsEmpty());
    EXPECT_EQ(single.GetTail(), nullptr);
    EXPECT_EQ(single.GetCount(), 0);
    single.Remove(only);  // nothing happens on an empty list
    EXPECT_EQ(single.GetCount(), 0);
    delete only;
}

TEST_F(ListTest, RemovingAStrangerChangesNothing) {
    T_OList list;
    list.AddTail(new CountingNode(1));
    list.AddTail(new CountingNode(2));
    // This node lives on the stack, so a list that adopted or deleted it would fail here. Its
    // destructor takes it out of the live set before TearDown looks.
    CountingNode stranger(9);
    list.Remove(&stranger);
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 2}));
    EXPECT_FALSE(list.Contains(&stranger));

    // A node the list forgot by Detach is a stranger too, even after the list takes new nodes.
    T_OList source;
    auto* forgotten = new CountingNode(5);
    source.AddTail(forgotten);
    // Detach empties the list without deleting, so the caller still holds the only pointer to the
    // node.
    source.Detach();
    source.AddTail(new CountingNode(6));
    source.Remove(forgotten);
    EXPECT_EQ(Keys(source), (std::vector<int>{6}));
    delete forgotten;
}

TEST_F(ListTest, ARemovedNodeCanJoinAnotherList) {
    T_OList first;
    T_OList second;
    CountingNode* nodes[3] = {new CountingNode(1), new CountingNode(2), new CountingNode(3)};
    for (auto* node : nodes) first.AddTail(node);
    first.Remove(nodes[1]);
    second.AddTail(new CountingNode(7));
    // The node comes from between 1 and 3. Links left over from there would show when Keys walks
    // the second list and checks both directions.
    second.AddTail(nodes[1]);
    second.AddHead(new CountingNode(5));
    EXPECT_EQ(Keys(first), (std::vector<int>{1, 3}));
    EXPECT_EQ(Keys(second), (std::vector<int>{5, 7, 2}));
}

TEST_F(ListTest, OwnershipOfRemoveAllDetachAndNestedLists) {
    {
        T_OList outer;
        // A list is itself a node, so it can be put in another list, where it counts as one entry.
        // Destroying the outer list deletes the inner one, which deletes its own two nodes.
        auto* inner = new T_OList;
        inner->AddTail(new CountingNode(1));
        inner->AddTail(new CountingNode(2));
        outer.AddTail(inner);
        outer.AddTail(new CountingNode(3));
        EXPECT_EQ(outer.GetCount(), 2);
    }
    EXPECT_TRUE(LiveNodes().empty());

    T_OList list;
    list.AddTail(new CountingNode(1));
    list.AddTail(new CountingNode(2));
    // Unlike Remove, this deletes the nodes.
    list.RemoveAll();
    EXPECT_TRUE(LiveNodes().empty());
    EXPECT_TRUE(list.IsEmpty());

    T_OList source;
    source.AddTail(new CountingNode(4));
    T_OList target;
    target.AddTail(source.GetHead());
    // Until this call both lists point at the same node. Without it both destructors would delete
    // that node.
    source.Detach();
    EXPECT_EQ(source.GetCount(), 0);
    EXPECT_EQ(Keys(target), (std::vector<int>{4}));
}

// The sorted insert as a plain walk over a vector: what the list must do, whatever it does to be fast.
void ModelInsert(std::vector<CountingNode*>& model, CountingNode* node, bool keepEqual) {
    // Both tests look from the new node: before means that its key is smaller than that of q. The
    // model must already be sorted.
    const auto before = [&](const CountingNode* q) { return node->GetKey() < q->GetKey(); };
    const auto equal = [&](const CountingNode* q) { return node->GetKey() == q->GetKey(); };
    if (model.empty()) {
        model.push_back(node);
    } else if (!before(model.front()) && !equal(model.front()) && before(model.back())) {
        // The key lies strictly between the first and last one here, so the search finds an
        // element and q can be dereferenced. With 1, 5, 9 and a new 5 it stops at the old 5, and
        // the new one goes in front of it or is dropped.
        auto q = std::find_if(model.begin(), model.end(),
                              [&](auto* n) { return !(n->GetKey() < node->GetKey()); });
        if (keepEqual || !equal(*q)) model.insert(q, node);
    } else if (before(model.front()) || (equal(model.front()) && keepEqual)) {
        // A single element is both first and last; an equal key is then handled here and goes in
        // front.
        model.insert(model.begin(), node);
    } else if (!before(model.back()) && (!equal(model.back()) || keepEqual)) {
        // If no branch applies, the node is left out of the model but not deleted, as that is up
        // to the list.
        model.push_back(node);
    }
}

// Inserts mixed with removals and with links made by the base list, which the insert must notice.
TEST_F(ListTest, SortedInsertAgreesWithAWalkUnderMixedChanges) {
    for (const bool keepEqual : {false, true}) {
        // The generator's sequence is fixed by the standard, so with constant seeds a failing step
        // can be repeated.
        std::mt19937 random(keepEqual ? 7 : 11);
        T_OSrtList list;
        list.SetDuplicateMode(keepEqual ? 0 : 1);
        std::vector<CountingNode*> model;
        for (int step = 0; step < 3000; ++step) {
            // About one step in ten removes and one links in front; the others insert. While the
            // model is empty, each step inserts.
            const int action = static_cast<int>(random() % 10);
            if (action == 0 && !model.empty()) {
                const auto at = random() % model.size();
                // The list must unlink the node while it is alive, and the model entry goes last
                // because it supplies the pointer.
                list.Remove(model[at]);
                delete model[at];
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            } else if (action == 1 && !model.empty()) {
                // A node linked in front by the base list, below every key: the order stays sorted.
                auto* low = new CountingNode(model.front()->GetKey() - 1);
                list.AddHead(low);
                model.insert(model.begin(), low);
            } else {
                // Only 500 different keys over 3000 steps make equal keys frequent.
                auto* node = new CountingNode(static_cast<int>(random() % 500));
                // Must be worked out before ModelInsert, after which the node would find itself in
                // the model, and before Insert, which may delete it.
                const bool kept = keepEqual || std::none_of(model.begin(), model.end(), [&](auto* n) {
                                      return n->GetKey() == node->GetKey();
                                  });
                ModelInsert(model, node, keepEqual);
                list.Insert(node, 0);  // deletes the node when it is refused
                if (!kept) continue;
            }
            // Stops at the first difference, because later steps would remove nodes by the model
            // that the list may not hold.
            ASSERT_EQ(list.GetCount(), static_cast<int>(model.size())) << "step " << step;
        }
        std::vector<const T_ONode*> chain;
        for (const T_ONode* p = list.GetHead(); p; p = p->GetNext()) chain.push_back(p);
        // Compares addresses rather than keys, so the order among equal keys has to agree as well.
        EXPECT_TRUE(std::equal(chain.begin(), chain.end(), model.begin(), model.end()));
        // Called for its own checks of back links, tail and count; the keys are not needed.
        Keys(list);
    }
}

TEST_F(ListTest, CompareAnswers) {
    CountingNode one(1);
    CountingNode two(2);
    T_OStrNode a;
    a.SetKey("a");
    T_OStrNode b;
    b.SetKey("b");
    // Direction 1 swaps before and after for string nodes but leaves integer nodes as they are.
    // Mixed types and null give no order in either role.
    const struct {
        const T_ONode* mine;
        const T_ONode* other;
        std::int16_t direction;
        int expected;
    } cases[] = {
        {&one, &two, 0, kCompareBefore}, {&two, &one, 0, kCompareAfter},   {&one, &one, 0, kCompareEqual},
        {&one, &two, 1, kCompareBefore}, {&a, &b, 0, kCompareBefore},      {&a, &b, 1, kCompareAfter},
        {&a, &a, 1, kCompareEqual},      {&a, &one, 0, kCompareNone},      {&one, &a, 0, kCompareNone},
        {&a, nullptr, 0, kCompareNone},  {&one, nullptr, 0, kCompareNone},
    };
    for (const auto& c : cases) EXPECT_EQ(c.mine->Compare(c.other, 0, c.direction), c.expected);
    // A node whose key was never set reports this value.
    EXPECT_EQ(T_OIntNode().GetKey(), -30000);
}

}  // namespace
}  // namespace zv
