/*
 * Converts a gear motor's torques, currents and inertias between the drive shaft and the motor's
 * side of a lossless gear, and supplies the shaft labels shown after figures. MotorAndGear is
 * built once from an axis's motor record and then only queried. Every conversion goes through
 * HasGear, so a ratio not above 0 leaves each value unchanged.
 */
#include "model/basAxisCalculationsGearMotor.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "foundation/basTextResources.h"
#include "model/basAxisCalculationsInternal.h"
#include "model/basAxisRequirements.h"

namespace calc {

namespace {
constexpr int16_t kAtGearOutputText = 387, kAtMotorShaftText = 388;
} // namespace

// The ratio is taken as raw Data, while the inertias and Kt go through detail::BasicValue.
MotorAndGear::MotorAndGear(const std::array<ParamRec, model::kMotorParamCapacity>& motor)
    : ratio_(motor[MotorEntry::GearRatio].Data),
      rotor_(detail::BasicValue(motor[MotorEntry::RotorInertia])),
      brake_(detail::BasicValue(motor[MotorEntry::BrakeInertia])),
      gear_(detail::BasicValue(motor[MotorEntry::GearInertia])),
      kt_(detail::BasicValue(motor[MotorEntry::TorqueConstant]))
{
}

MotorAndGear MotorAndGearOfAxis(int16_t axisId)
{
    MotorRec motor;
    nFctGetMotorRecord(axisId, motor);
    return MotorAndGear(motor.MotorData);
}

double MotorAndGear::Current(double shaftTorque) const
{
    // E.g. 20 N.m at the shaft, N = 10 and Kt = 0.5 give 2 N.m at the motor and 4 A.
    return kt_ > 0.0 ? MotorTorque(shaftTorque) / kt_ : std::numeric_limits<double>::quiet_NaN();
}

double MotorAndGear::InertiaAtMotor(double shaftInertia) const
{
    // E.g. with N = 10, 0.5 kg.m^2 at the shaft is 0.005 kg.m^2 at the motor.
    return HasGear() ? shaftInertia / (ratio_ * ratio_) : shaftInertia;
}

double MotorAndGear::InertiaAtShaft(double motorSideInertia) const
{
    return HasGear() ? motorSideInertia * ratio_ * ratio_ : motorSideInertia;
}

double MotorAndGear::TotalLoadInertiaAtMotor(double shaftInertia) const
{
    // Continuing the example with a gear inertia of 0.0001 gives 0.0051. Without a gear the shaft
    // inertia is returned alone.
    return HasGear() ? InertiaAtMotor(shaftInertia) + gear_ : shaftInertia;
}

double MotorAndGear::RotorAndBrakeInertiaAtShaft() const
{
    return InertiaAtShaft(RotorAndBrakeInertia());
}

double MotorAndGear::MotorInertiaAtShaft(double rotorAndBrake) const
{
    // E.g. R + B = 0.0002, G = 0.0001 and N = 10 give 0.03 kg.m^2 at the shaft.
    return HasGear() ? InertiaAtShaft(rotorAndBrake + gear_) : rotorAndBrake;
}

std::string AtGearOutputText(const MotorAndGear& motor)
{
    return motor.HasGear() ? sFctGetText(kAtGearOutputText) : "";
}

std::string AtMotorShaftText(const MotorAndGear& motor)
{
    return motor.HasGear() ? sFctGetText(kAtMotorShaftText) : "";
}

std::string MotorEntryShaftText(const MotorAndGear& motor, int entry)
{
    using namespace MotorEntry;
    constexpr int kAtMotorShaft[] = {RatedSpeed, RatedTorque, MaxTorque, RotorInertia, BrakeInertia, GearInertia};
    // Any other entry, such as the gear ratio itself, gets no label.
    return std::ranges::find(kAtMotorShaft, entry) != std::end(kAtMotorShaft) ? AtMotorShaftText(motor) : "";
}

} // namespace calc
