// Pintu: four independent doors (left, right, upper, lower) of a vehicle, each opened and
// closed by its own button; PintuAngkot: the minibus's door pair in the driving scene, taken
// from the player vehicle's PintuAngkotPart, which always moves together (the second leaf
// folds back almost half a turn). Buttons only flip the request; the doors move in the frames
// after (door_motion.h). Depends on core and door_motion.h.
#pragma once

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace lintas {

class PintuAngkotPart;

class Pintu final : public Component {
public:
    Ref<Transform> PintuKiri;
    Ref<Transform> PintuKanan;
    Ref<Transform> PintuAtas;
    Ref<Transform> PintuBawah;
    Quaternion Rotasi_Pintu_Kiri;
    Quaternion Rotasi_Pintu_Kanan;
    Quaternion Rotasi_Pintu_Atas;
    Quaternion Rotasi_Pintu_Bawah;
    bool kiri = true, kanan = true, atas = true, bawah = true;  // true: closed
    bool rotateKiri = false, rotateKanan = false, rotateAtas = false, rotateBawah = false;

    void Start() override;
    void Update() override;
    void BukaPintuKiri() { rotateKiri = !rotateKiri; }
    void BukaPintuKanan() { rotateKanan = !rotateKanan; }
    void BukaPintuAtas() { rotateAtas = !rotateAtas; }
    void BukaPintuBawah() { rotateBawah = !rotateBawah; }
};

class PintuAngkot final : public Component {
public:
    Ref<Transform> Pintu1;
    Ref<Transform> Pintu2;
    Ref<PintuAngkotPart> pintuAngkotPart;
    Quaternion Rotasi_Pintu_Kiri;
    Quaternion Rotasi_Pintu_Kanan;
    bool kiri = true;  // the pair is closed
    bool rotateKiri = false;

    void Start() override;
    void Update() override;
    void BukaPintu1() { rotateKiri = !rotateKiri; }  // open or close the pair
    void BukaPintu2() { rotateKiri = true; }         // open only
};

}  // namespace lintas
