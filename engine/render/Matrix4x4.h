#pragma once
// A 4x4 float matrix stored column by column, the layout the GL backend uploads as is. Points are
// column vectors: M * p.

#include "engine/core/Math.h"
#include "engine/render/Vector4.h"

namespace engine {

struct Matrix4x4
{
    float m[16] = {};

    static Matrix4x4 Identity();
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Translate * Rotate * Scale.
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // Perspective projection of a view space that looks down -z, into clip space with depth -1..1.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float nearClip, float farClip);

    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // The affine part only: no projective divide.
    Vector3 MultiplyPoint3x4(Vector3 p) const;

    bool operator==(const Matrix4x4&) const = default;
};

} // namespace engine
