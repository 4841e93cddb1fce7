// Calls by name: fields as JSON, operations with one argument, messages, classes by name,
// object paths, clones with remapped references, and a codec of another module's type.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace lintas {

// Stands in for a type another module owns.
struct Tint {
    int level = 0;
};
// The specialisation has to be declared before the Field call for tint makes the compiler
// instantiate the codec. It also has to stay outside the unnamed namespace below, since a template
// can only be specialised from a namespace that encloses it.
template <>
struct FieldCodec<Tint> {
    // The two directions use different forms: the integer 4 decodes to level 4, which encodes as
    // the string "tint-4".
    static nlohmann::json Encode(const Tint& t) { return fmt::format("tint-{}", t.level); }
    // An empty result means success, and any other text is the reason for refusal. The output is
    // written only after the type check, so a refused value leaves the level as it was.
    static std::string Decode(const nlohmann::json& j, Tint& out) {
        if (!j.is_number_integer()) return "expected a tint level";
        out.level = j.get<int>();
        return {};
    }
};

namespace {

enum class Mode { Simple = 0, Facing = 1 };

// The members up to tint are registered as fields and cover numbers, text, an enum, vectors,
// lists, object and component references and a custom codec. The methods are registered as
// operations, with one argument or none.
struct Passenger : Component {
    float speed = 5.f;
    int seats = 0;
    std::string label = "x";
    Mode mode = Mode::Simple;
    Vector3 offset;
    Color color = Color::white();
    std::vector<int> stops;
    Ref<GameObject> seat;
    Ref<Passenger> buddy;
    std::vector<Ref<Transform>> path;
    Tint tint;

    // Not registered as a field, so cloning does not copy it. The operations write here so that
    // tests can see which calls arrived and in what order.
    std::vector<std::string> heard;
    void Pay() { heard.push_back("Pay"); }
    void SetSeats(int n) { seats = n; }
    void Say(const std::string& s) { heard.push_back(s); }
    void Speed(float f) { speed = f; }
    void Toggle(bool on) { heard.push_back(on ? "on" : "off"); }
    void Board(GameObject* g) { heard.push_back(g ? g->name() : "null"); }
    int Count() { return seats * 2; }
};

// Shares the operation name "Pay" with Passenger, so a single message can have two receivers on
// the same object.
struct Ticket : Component {
    int paid = 0;
    void Pay() { ++paid; }
};

struct RegistryTest : ::testing::Test {
    // Members are initialised in declaration order, so the world has to stand before the scene it
    // creates. The scene's name is the first segment of the object paths used in these tests.
    World world;
    Scene& scene = world.CreateScene("Play");
    // Runs once before the first test of the suite. The registry is global, so the registrations
    // outlive the World that each test builds and tears down.
    static void SetUpTestSuite() {
        TypeRegistry& r = TypeRegistry::Global();
        RegisterCoreTypes(r);
        // The registered name differs from the C++ name. Error texts and lookups by name use
        // "Penumpang".
        r.Register<Passenger>("Penumpang")
            .Field("speed", &Passenger::speed)
            .Field("seats", &Passenger::seats)
            .Field("label", &Passenger::label)
            .Field("mode", &Passenger::mode)
            .Field("offset", &Passenger::offset)
            .Field("color", &Passenger::color)
            .Field("stops", &Passenger::stops)
            .Field("seat", &Passenger::seat)
            .Field("buddy", &Passenger::buddy)
            .Field("path", &Passenger::path)
            .Field("tint", &Passenger::tint)
            .Operation("Pay", &Passenger::Pay)
            .Operation("SetSeats", &Passenger::SetSeats)
            .Operation("Say", &Passenger::Say)
            .Operation("Speed", &Passenger::Speed)
            .Operation("Toggle", &Passenger::Toggle)
            .Operation("Board", &Passenger::Board)
            .Operation("Count", &Passenger::Count);
        r.Register<Ticket>("Ticket").Operation("Pay", &Ticket::Pay);
    }
};

TEST_F(RegistryTest, FieldsReadAndWriteAsJson) {
    GameObject* go = GameObject::Create("Bus");
    GameObject* seat = GameObject::Create("Seat");
    seat->transform().SetParent(&go->transform());
    auto* p = go->AddComponent<Passenger>();
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // Each value is written and read back, and must come out as the same JSON. References travel
    // as object paths: "Play/Bus" in buddy resolves to the Passenger on that object. The numbers
    // survive exact comparison because 2.5 has an exact float form. "enabled" works although the
    // registration of Passenger does not list it.
    for (const Case& c : {Case{"speed", 2.5},
                          {"seats", 3},
                          {"label", "Kiri"},
                          {"mode", 1},
                          {"offset", {1, 2, 3}},
                          {"color", {1, 0, 0, 1}},
                          {"stops", {4, 5}},
                          {"seat", "Play/Bus/Seat"},
                          {"buddy", "Play/Bus"},
                          {"path", {"Play/Bus", "Play/Bus/Seat"}},
                          {"enabled", false}}) {
        EXPECT_EQ(TypeRegistry::SetField(*p, c.field, c.value), "") << c.field;
        std::string error;
        EXPECT_EQ(TypeRegistry::GetField(*p, c.field, error), c.value) << c.field;
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(p->mode, Mode::Facing);
    EXPECT_EQ(p->seat.get(), seat);
    EXPECT_EQ(p->buddy.get(), p);
    EXPECT_FALSE(p->enabled());
    // Kept out of the table because tint reads back in a different form from the one written.
    EXPECT_EQ(TypeRegistry::SetField(*p, "tint", 4), "");
    std::string error;
    EXPECT_EQ(TypeRegistry::GetField(*p, "tint", error), "tint-4");
    // JSON null empties a reference and is not treated as a path that fails to resolve.
    EXPECT_EQ(TypeRegistry::SetField(*p, "seat", nullptr), "");
    EXPECT_FALSE(p->seat);
}

TEST_F(RegistryTest, BadFieldValuesAreRefusedAndExplained) {
    auto* p = GameObject::Create("Bus")->AddComponent<Passenger>();
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* error;
    };
    // Two kinds of refusal for numbers are told apart: 2.5 is not whole, while 2147483648.0 is
    // whole but one past the largest int. The range has to be tested on the wide value, since
    // converting an out-of-range double to int is undefined in C++. List positions count from
    // zero, so the "x" in {1, "x"} is item 1.
    for (const Case& c : {Case{"seats", "three", "Penumpang.seats: expected a whole number"},
                          {"seats", 2.5, "Penumpang.seats: expected a whole number"},
                          {"offset", {1, 2}, "Penumpang.offset: expected a list of 3 numbers"},
                          {"stops", {1, "x"}, "Penumpang.stops: item 1: expected a whole number"},
                          {"seat", "Play/Nowhere", "Penumpang.seat: no object at 'Play/Nowhere'"},
                          {"seats", 1e300, "Penumpang.seats: 1e+300 is outside the range "
                                           "-2147483648 to 2147483647"},
                          {"seats", -1e300, "Penumpang.seats: -1e+300 is outside the range "
                                            "-2147483648 to 2147483647"},
                          {"seats", 2147483648.0, "Penumpang.seats: 2147483648 is outside the "
                                                  "range -2147483648 to 2147483647"},
                          {"seats", 9000000000LL, "Penumpang.seats: 9000000000 is outside the "
                                                  "range -2147483648 to 2147483647"},
                          {"nope", 1, "Penumpang has no field 'nope'"}}) {
        EXPECT_EQ(TypeRegistry::SetField(*p, c.field, c.value), c.error);
    }
    // None of the refused writes above may have left a partial or clamped value behind.
    EXPECT_EQ(p->seats, 0);
    EXPECT_TRUE(p->stops.empty());  // a list is replaced only when every item fits
    // The ends of the range itself are whole numbers like any other.
    EXPECT_EQ(TypeRegistry::SetField(*p, "seats", -2147483648.0), "");
    EXPECT_EQ(p->seats, std::numeric_limits<int>::min());
}

TEST_F(RegistryTest, OperationsByNameWithOneArgument) {
    GameObject* go = GameObject::Create("Bus");
    auto* p = go->AddComponent<Passenger>();
    std::string error;
    TypeRegistry::Call(*p, "SetSeats", 4, error);
    EXPECT_EQ(p->seats, 4);
    // The return value comes back through the call: 4 seats doubled is 8. The empty braces stand
    // for no argument.
    EXPECT_EQ(TypeRegistry::Call(*p, "Count", {}, error), 8);
    TypeRegistry::Call(*p, "Speed", 3, error);  // an int serves a float argument
    EXPECT_EQ(p->speed, 3.f);
    TypeRegistry::Call(*p, "Say", std::string("halo"), error);
    TypeRegistry::Call(*p, "Toggle", true, error);
    TypeRegistry::Call(*p, "Board", static_cast<Object*>(p), error);  // component -> its object
    EXPECT_EQ(error, "");
    EXPECT_EQ(p->heard, (std::vector<std::string>{"halo", "on", "Bus"}));

    // Text is refused for an int argument, and here the message lacks the class and member prefix
    // that SetField adds.
    TypeRegistry::Call(*p, "SetSeats", std::string("x"), error);
    EXPECT_EQ(error, "expected a whole number");
    error.clear();
    TypeRegistry::Call(*p, "Fly", {}, error);
    EXPECT_EQ(error, "Penumpang has no operation 'Fly'");

    // Console arguments arrive as JSON; objects by path.
    const OperationInfo* board = p->type().FindOperation("Board");
    // The operation's declared argument kind decides how JSON text is read. For Object the string
    // is resolved as a path, whereas for a text argument it would stay a string. The assertion
    // also stops the test before a wrong kind is used below.
    ASSERT_EQ(board->arg, ArgKind::Object);
    error.clear();
    Arg arg = TypeRegistry::ArgFromJson("Play/Bus", board->arg, error);
    TypeRegistry::Call(*p, "Board", arg, error);
    EXPECT_EQ(p->heard.back(), "Bus");
    // A JSON bool is not taken as 0 or 1, although C++ itself would convert it.
    TypeRegistry::ArgFromJson(true, ArgKind::Int, error);
    EXPECT_EQ(error, "argument true does not fit");
}

TEST_F(RegistryTest, SendMessageReachesEveryReceiverAndToleratesNone) {
    GameObject* go = GameObject::Create("Walker");
    auto* p = go->AddComponent<Passenger>();
    auto* t = go->AddComponent<Ticket>();
    LogCapture log;
    go->SendMessage("Pay");
    // No component here has this operation. That is not an error, so the log must stay empty.
    go->SendMessage("Nobody");
    // Sent through a component, with an argument. Ticket on the same object has no SetSeats and is
    // passed over silently.
    p->SendMessage("SetSeats", 7);
    EXPECT_EQ(p->heard, (std::vector<std::string>{"Pay"}));
    EXPECT_EQ(t->paid, 1);
    EXPECT_EQ(p->seats, 7);
    EXPECT_TRUE(log.lines().empty());

    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&go->transform());
    auto* t2 = child->AddComponent<Ticket>();
    // Reaches the object itself as well as its descendants: the parent's ticket goes from 1 to 2
    // and the child's from 0 to 1.
    go->BroadcastMessage("Pay");
    EXPECT_EQ(t->paid, 2);
    EXPECT_EQ(t2->paid, 1);
}

TEST_F(RegistryTest, ClassesByNameAndPaths) {
    GameObject* go = GameObject::Create("Halte");
    GameObject* child = GameObject::Create("Tanda");
    child->transform().SetParent(&go->transform());
    TypeRegistry& r = TypeRegistry::Global();
    Component* c = r.AddComponent(*child, "Penumpang");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<Passenger*>(c), nullptr);
    EXPECT_EQ(child->GetComponentByTypeName("Penumpang"), c);
    // A base class name matches derived components too. The transform comes ahead of the added
    // Passenger, so it is the one returned.
    EXPECT_EQ(child->GetComponentByTypeName("Component"), &child->transform());
    LogCapture log;
    EXPECT_EQ(r.AddComponent(*child, "Unknown"), nullptr);
    EXPECT_TRUE(log.Contains("No component class is named 'Unknown'"));

    EXPECT_EQ(ObjectPath(*child), "Play/Halte/Tanda");
    child->SetActive(false);  // paths reach inactive objects too
    EXPECT_EQ(ResolveObjectPath("Play/Halte/Tanda"), child);
    EXPECT_EQ(ResolveObjectPath("Play/Halte"), go);
    EXPECT_EQ(ResolveObjectPath("Menu/Halte"), nullptr);
    // A scene name alone names no object, so it resolves to null just as an unknown scene does.
    EXPECT_EQ(ResolveObjectPath("Play"), nullptr);
    // The child was deactivated above, so its component is found only when inactive objects are
    // asked for.
    EXPECT_EQ(world.FindComponentsOfType(*r.Find("Penumpang"), true).size(), 1u);
    EXPECT_TRUE(world.FindComponentsOfType(*r.Find("Penumpang")).empty());
}

TEST_F(RegistryTest, ClonesCopyDeclaredFieldsAndRemapInnerReferences) {
    GameObject* bus = GameObject::Create("Bus");
    GameObject* seat = GameObject::Create("Seat");
    GameObject* outside = GameObject::Create("Halte");
    seat->transform().SetParent(&bus->transform());
    auto* p = bus->AddComponent<Passenger>();
    auto* seated = seat->AddComponent<Passenger>();
    p->speed = 9.f;
    p->stops = {1, 2};
    p->tint.level = 3;
    p->seat = Ref<GameObject>(seat);
    p->buddy = Ref<Passenger>(seated);
    // The list mixes a target inside the cloned tree with one outside it, to show that each item
    // is remapped on its own.
    p->path = {Ref<Transform>(&seat->transform()), Ref<Transform>(&outside->transform())};
    p->heard = {"not declared"};
    p->SetEnabled(false);

    GameObject* clone = Object::Instantiate(*bus, {}, {});
    auto* cp = clone->GetComponent<Passenger>();
    GameObject* cloneSeat = &clone->transform().GetChild(0)->gameObject();
    EXPECT_EQ(cp->speed, 9.f);
    EXPECT_EQ(cp->stops, (std::vector<int>{1, 2}));
    EXPECT_EQ(cp->tint.level, 3);
    // Only registered fields are copied, so the unregistered list starts empty in the clone.
    EXPECT_TRUE(cp->heard.empty());
    EXPECT_FALSE(cp->enabled());
    // The original pointed at its own seat, and the clone must point at the cloned seat. A plain
    // copy of the handle would tie the clone to the original's child.
    EXPECT_EQ(cp->seat.get(), cloneSeat);
    EXPECT_EQ(cp->buddy.get(), cloneSeat->GetComponent<Passenger>());
    EXPECT_EQ(cp->path[0].get(), &cloneSeat->transform());
    EXPECT_EQ(cp->path[1].get(), &outside->transform());  // outside the tree: kept
}

TEST(Random, SeededRangesRepeatAndKeepTheirBounds) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0.f, 1.f));
    // Seeding again restarts the sequence, so the same five draws must repeat exactly. The
    // generator's state is shared, and a draw from elsewhere between the two seedings and their
    // loops would shift the values.
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0.f, 1.f), first[i]);

    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        // The int form is half open: 0 to 3 yields 0, 1 or 2. With 2000 draws, an even generator
        // is practically certain to produce the 2 that sawMax waits for.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // the upper end is never drawn
        sawMax |= v == 2;
        // The float form accepts its bounds in reverse order, and both ends count as valid
        // results.
        float f = Random::Range(2.f, -2.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawMax);
    // Equal bounds return that value, although a half-open range from 5 to 5 would strictly be
    // empty.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(1.f, 1.f), 1.f);
    // Reports the value given to InitState, unchanged by the draws made since.
    EXPECT_EQ(Random::seed(), 42u);
    EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.f);
    // The length is compared with a small tolerance because scaling a float vector to unit length
    // leaves rounding error.
    EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.f, 1e-5f);
}

}  // namespace
}  // namespace lintas
