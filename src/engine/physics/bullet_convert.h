#pragma once
// Conversions between engine math and Bullet types. Only physics .cpp files
// include this (it pulls in Bullet).

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine::bt {

inline btVector3 To(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion To(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 From(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion From(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::bt
