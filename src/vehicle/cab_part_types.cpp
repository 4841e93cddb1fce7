// The lamp, strobe, flasher, wiper and door components. A strobe pattern is written as
//   {"AnimTexture": "textures/strobo_sheet.png", "FramesOrder": 0, "PlayCount": 10,
//    "XTiles": 4, "YTiles": 2, "FPS": 10}
// and ControlStrobo's shader by its name.
#include "vehicle/cab_part_types.h"

#include "platform/anim/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/asset_field.h"
#include "vehicle/control_strobo.h"
#include "vehicle/flashers.h"
#include "vehicle/pintu.h"
#include "vehicle/pintu_angkot_part.h"
#include "vehicle/pintu_geser.h"
#include "vehicle/strobo_lamp.h"
#include "vehicle/wiper.h"

namespace lintas {

// Stores a shader by name. A null pointer is written as JSON null and read back as null, so an
// unset shader survives the round trip.
template <>
struct FieldCodec<std::shared_ptr<Shader>> {
    static nlohmann::json Encode(const std::shared_ptr<Shader>& shader) {
        return shader ? nlohmann::json(shader->name()) : nlohmann::json();
    }
    static std::string Decode(const nlohmann::json& j, std::shared_ptr<Shader>& out) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return "expected a shader name or null";
        // The result is assigned before it is checked, so an unknown name returns an error and
        // also leaves out null instead of keeping its earlier shader.
        out = Shader::Find(j.get<std::string>());
        return out ? std::string() : "no shader \"" + j.get<std::string>() + "\"";
    }
};

template <>
struct FieldCodec<StroboLamp::TAnimation> {
    using A = StroboLamp::TAnimation;
    static nlohmann::json Encode(const A& a) {
        // FramesOrder is written as its number, the form that Decode checks against 0 to 2.
        return {{"AnimTexture", FieldCodec<std::shared_ptr<Texture>>::Encode(a.AnimTexture)},
                {"FramesOrder", static_cast<int>(a.FramesOrder)},
                {"PlayCount", a.PlayCount},
                {"XTiles", a.XTiles},
                {"YTiles", a.YTiles},
                {"FPS", a.FPS}};
    }
    static std::string Decode(const nlohmann::json& j, A& out) {
        if (!j.is_object()) return "expected a pattern object";
        // Decoding fills a fresh pattern, so an absent key takes the default of TAnimation and not
        // whatever out held, and an error returned further down leaves out untouched.
        A a;
        auto field = [&](const char* key, auto& value) -> std::string {
            // An absent key counts as success, which makes each of the six keys optional.
            if (!j.contains(key)) return {};
            // value is a reference here; decay_t strips that, so the codec is picked by the
            // field's plain type.
            std::string error = FieldCodec<std::decay_t<decltype(value)>>::Decode(j[key], value);
            // The key is put in front of the codec's message so the reader can tell which of the
            // six fields was refused.
            return error.empty() ? error : std::string(key) + ": " + error;
        };
        // The braces decode all six fields, left to right, before the loop looks at the first
        // result. With both PlayCount and FPS malformed, the PlayCount error is the one returned,
        // since it is listed earlier.
        for (std::string error :
             {field("AnimTexture", a.AnimTexture), field("FramesOrder", a.FramesOrder),
              field("PlayCount", a.PlayCount), field("XTiles", a.XTiles),
              field("YTiles", a.YTiles), field("FPS", a.FPS)})
            if (!error.empty()) return error;
        // Checked on the decoded number, before out is written: a 3 or a -1 ends here and the
        // caller's pattern stays as it was.
        if (static_cast<int>(a.FramesOrder) < 0 || static_cast<int>(a.FramesOrder) > 2)
            return "FramesOrder: expected 0 (order), 1 (ping-pong) or 2 (random)";
        out = std::move(a);
        return {};
    }
};

namespace {

// Registers what the flashers share under the concrete class F and hands back the builder, so a
// caller can chain the fields that only its own class has, as LampuStrobo does with interval.
template <class F>
ClassBuilder<F> RegisterFlasher(TypeRegistry& r, const char* name) {
    auto b = r.Register<F>(name);
    // A pointer to an inherited member has the type of the base, Flasher, even when reached
    // through F. The casts convert both pointers to members of F, the class being registered.
    b.Field("flashing_Label", static_cast<Ref<GameObject> F::*>(&Flasher::flashing_Label))
        .Operation("FlashLabel", static_cast<void (F::*)()>(&Flasher::FlashLabel));
    return b;
}

void RegisterLamps(TypeRegistry& r) {
    r.Register<StroboLamp>("StroboLamp")
        .Field("Animations", &StroboLamp::Animations)
        .Field("anim", &StroboLamp::anim)
        .Field("animID", &StroboLamp::animID)
        .Field("mat", &StroboLamp::mat)
        .Field("lastText", &StroboLamp::lastText)
        .Operation("AnimationsStart", &StroboLamp::AnimationsStart)
        .Operation("AnimationsNext", &StroboLamp::AnimationsNext);
    // ControlStrobo::Start overwrites rend and sapi with the components on its own object, so
    // shader1 is the one field whose stored value outlasts Start.
    r.Register<ControlStrobo>("ControlStrobo")
        .Field("rend", &ControlStrobo::rend)
        .Field("shader1", &ControlStrobo::shader1)
        .Field("sapi", &ControlStrobo::sapi);
    // LampuReting and Blinking return fixed periods, so they add no field of their own; the other
    // two expose the member that their Period returns.
    RegisterFlasher<LampuReting>(r, "LampuReting");
    RegisterFlasher<LampuStrobo>(r, "LampuStrobo").Field("interval", &LampuStrobo::interval);
    RegisterFlasher<Blinker>(r, "Blinker").Field("waktu", &Blinker::waktu);
    RegisterFlasher<Blinking>(r, "Blinking");
    r.Register<wiper>("wiper")
        .Field("Wiper1", &wiper::Wiper1)
        .Field("Wiper2", &wiper::Wiper2)
        .Field("Suara", &wiper::Suara)
        .Field("sapi1", &wiper::sapi1)
        .Field("sapi2", &wiper::sapi2)
        .Field("isWiper", &wiper::isWiper)
        .Operation("TombolWiper", &wiper::TombolWiper);
}

void RegisterDoors(TypeRegistry& r) {
    using P = Pintu;
    // The two flags of a door run in opposite senses: kiri true means closed, rotateKiri true
    // means open is wanted. Stored as true and true, the left door starts to swing open on the
    // first Update. The Rotasi_ values are replaced in Pintu::Start by the doors' rotations at
    // that moment.
    r.Register<P>("Pintu")
        .Field("PintuKiri", &P::PintuKiri)
        .Field("PintuKanan", &P::PintuKanan)
        .Field("PintuAtas", &P::PintuAtas)
        .Field("PintuBawah", &P::PintuBawah)
        .Field("Rotasi_Pintu_Kiri", &P::Rotasi_Pintu_Kiri)
        .Field("Rotasi_Pintu_Kanan", &P::Rotasi_Pintu_Kanan)
        .Field("Rotasi_Pintu_Atas", &P::Rotasi_Pintu_Atas)
        .Field("Rotasi_Pintu_Bawah", &P::Rotasi_Pintu_Bawah)
        .Field("kiri", &P::kiri)
        .Field("kanan", &P::kanan)
        .Field("atas", &P::atas)
        .Field("bawah", &P::bawah)
        .Field("rotateKiri", &P::rotateKiri)
        .Field("rotateKanan", &P::rotateKanan)
        .Field("rotateAtas", &P::rotateAtas)
        .Field("rotateBawah", &P::rotateBawah)
        .Operation("BukaPintuKiri", &P::BukaPintuKiri)
        .Operation("BukaPintuKanan", &P::BukaPintuKanan)
        .Operation("BukaPintuAtas", &P::BukaPintuAtas)
        .Operation("BukaPintuBawah", &P::BukaPintuBawah);
    using A = PintuAngkot;
    // One closed flag and one request serve both leaves, so there is no second pair to register.
    // BukaPintu1 toggles the request while BukaPintu2 only sets it, so repeating the latter never
    // closes the doors.
    r.Register<A>("PintuAngkot")
        .Field("Pintu1", &A::Pintu1)
        .Field("Pintu2", &A::Pintu2)
        .Field("pintuAngkotPart", &A::pintuAngkotPart)
        .Field("Rotasi_Pintu_Kiri", &A::Rotasi_Pintu_Kiri)
        .Field("Rotasi_Pintu_Kanan", &A::Rotasi_Pintu_Kanan)
        .Field("kiri", &A::kiri)
        .Field("rotateKiri", &A::rotateKiri)
        .Operation("BukaPintu1", &A::BukaPintu1)
        .Operation("BukaPintu2", &A::BukaPintu2);
    r.Register<PintuGeser>("PintuGeser")
        .Field("Daun", &PintuGeser::Daun)
        .Field("geser", &PintuGeser::geser)
        .Field("keluar", &PintuGeser::keluar)
        .Field("sudutPenuh", &PintuGeser::sudutPenuh);
}

}  // namespace

// PintuAngkotPart, which PintuAngkot refers to, is not declared here but by RegisterDoorPartTypes.
void RegisterCabPartTypes(TypeRegistry& registry) {
    RegisterLamps(registry);
    RegisterDoors(registry);
}

}  // namespace lintas
