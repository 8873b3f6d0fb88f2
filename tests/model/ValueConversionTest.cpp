/*
 * Checks the unit conversion routines on single parameter records and on mechanisms: conversion
 * between units of one type by factor, reciprocal pairs and the pitch/lead rule, expressing a
 * value in an entry's unit, snapping of nearly whole results, rotary and linear conversion through
 * a travel value, and revolutions per travel of each linear end device and of an axis chain. The
 * tests run in the AxisModelTest fixture and use unit constants such as kMm and kIn from the
 * included fixture header. The Param and Mechanism helpers fill records with marker values, so a
 * test can check which fields a conversion rewrites and which it keeps.
 */
#include "AxisDataFixture.h"

#include <numbers>

#include "model/basMechanismChain.h"
#include "model/basValueConversion.h"

namespace model_test {
namespace {

using ValueConversion = AxisModelTest;

// Builds a parameter record in the given unit; Status 2, TextID 77 and HelpID 5 are markers that
// each conversion test expects to find unchanged afterwards.
ParamRec Param(double data, int16_t unitType, int16_t unitId)
{
    ParamRec p;
    p.Data = data;
    p.UnitType = unitType;
    p.UnitID = unitId;
    p.Status = 2;
    p.TextID = 77;
    p.HelpID = 5;
    return p;
}

TEST_F(ValueConversion, ConversionsByFactorReciprocalPairAndPitchLeadRule)
{
    // Each case converts data of one unit type from one unit to another and gives the expected
    // result in the target unit.
    struct Case { double data; int16_t type, from, to; double expected; };
    const Case cases[] = {
        {10, 3, kIn, kIn, 10},                 // to itself: factor 1
        {127, 3, kMm, kIn, 5},                 // 127 mm = 5 in
        {5, 3, kIn, kMm, 127},                 // the reverse row
        {4, 10, kMmPerRev, kRevPerMm, 0.25},   // reciprocal pair
        {0.25, 10, kRevPerMm, kMmPerRev, 4},
        {0, 10, kMmPerRev, kRevPerMm, 0},      // 0 stays 0
        {5, 10, kMmPerRev, kRevPerIn, 5.08},   // 25.4 / 5
        {5, 10, kRevPerIn, kMmPerRev, 5.08},
        {2, 10, kRevPerMm, kInPerRev, 1 / 50.8},  // 1 / (25.4 x 2)
        {90, 2, kDeg, kRev, 0.25},
    };
    // Besides the value, each conversion must set UnitID and UnitText to the target unit and keep
    // the unit type and the marker fields.
    for (const Case& c : cases) {
        ParamRec p = Param(c.data, c.type, c.from);
        SubConvertValueToUnit(p, c.to);
        EXPECT_NEAR(p.Data, c.expected, 1e-12) << c.data << " from " << c.from << " to " << c.to;
        EXPECT_EQ(p.UnitID, c.to);
        EXPECT_EQ(p.UnitText, sFctGetUnitText(c.to));
        EXPECT_EQ(p.UnitType, c.type);
        EXPECT_EQ(p.Status, 2);
        EXPECT_EQ(p.TextID, 77);
        EXPECT_EQ(p.HelpID, 5);
    }

    // Factor starts at 0 so the test can show that the conversion writes the factor anew, here 1
    // because source and target are the same unit.
    ParamRec p = Param(10, 3, kIn);  // Factor and UnitText set anew
    p.Factor = 0;
    SubConvertValueToUnit(p, kIn);
    EXPECT_EQ(p.Factor, 1.0);
    EXPECT_EQ(p.UnitText, "in");

    // 25.4 mm is exactly 1 in, so the check can use EXPECT_EQ; the record also takes type 3, the
    // type the cases above use for mm and in.
    ParamRec untyped = Param(25.4, -1, kMm);  // a unit type of -1 takes the unit's type
    SubConvertValueToUnit(untyped, kIn);
    EXPECT_EQ(untyped.UnitType, 3);
    EXPECT_EQ(untyped.Data, 1.0);
    EXPECT_EQ(untyped.Factor, 1.0);
}

// dFctValueInUnitOf only returns the converted number and leaves the entry's data and unit as they
// were.
TEST_F(ValueConversion, AValueGivenInAnotherUnitIsExpressedInTheEntrysUnit)
{
    const ParamRec entry = Param(3, 3, kIn);
    EXPECT_NEAR(dFctValueInUnitOf(entry, 127, kMm), 5, 1e-12);  // 127 mm = 5 in
    EXPECT_EQ(dFctValueInUnitOf(entry, 2.5, kIn), 2.5);          // its own unit: as given
    EXPECT_EQ(entry.Data, 3);                                    // the entry is not changed
    EXPECT_EQ(entry.UnitID, kIn);
}

TEST_F(ValueConversion, NearlyWholeResultsSnapOnlyWithAPointSeparator)
{
    struct Case { double value, withPoint; };
    const Case cases[] = {
        {2.99999, 3}, {3.00001, 3}, {0.99998, 1}, {0.99997, 0.99997}, {2.5, 2.5},
        {-2.99999, -2.99999}, {1234567.999999, 1234568}, {5, 5}, {1e300, 1e300},
    };
    for (const Case& c : cases) {
        gsDecimalSeparator = '.';
        EXPECT_EQ(dFctRoundValue(c.value), c.withPoint) << c.value;
        gsDecimalSeparator = ',';
        EXPECT_EQ(dFctRoundValue(c.value), c.value) << c.value;
    }
    gsDecimalSeparator = '.';
    // 0.99998 x 360 degrees converts to 0.99998 rev, which the conversion rounds to exactly 1
    // because the separator is a point again.
    ParamRec p = Param(0.99998 * 360, 2, kDeg);  // converts to 0.99998 rev
    SubConvertValueToUnit(p, kRev);
    EXPECT_EQ(p.Data, 1.0);
}

TEST_F(ValueConversion, RotaryAndLinearThroughTheTravel)
{
    // 120 rpm = 2 rev/s at 0.2 rev/mm is 10 mm/s; the travel in the basic
    // pitch unit is 0.2 x 25.4 = 5.08 rev/in.
    ParamRec v = Param(120, 5, kRpm);
    SubConvertParamToLinear(v, kMmPerS, 0.2, kRevPerMm);
    EXPECT_NEAR(v.Data, 10.0, 1e-9);
    EXPECT_EQ(v.UnitType, 6);
    EXPECT_EQ(v.UnitID, kMmPerS);
    EXPECT_EQ(v.UnitText, "mm/s");
    EXPECT_EQ(v.TextID, 77);

    // Back with the lead in mm/rev: 10 mm/s divided by 5 mm/rev is 2 rev/s, that is 120 rpm, under
    // the rotary type 5 again.
    SubConvertParamToRotary(v, kRpm, 5, kMmPerRev);  // 5 mm/rev, the same lead
    EXPECT_NEAR(v.Data, 120.0, 1e-9);
    EXPECT_EQ(v.UnitType, 5);
    EXPECT_EQ(v.UnitID, kRpm);

    // 4 in of travel at 0.5 rev/in is 2 rev.
    ParamRec d = Param(4, 3, kIn);
    SubConvertParamToRotary(d, kRev, 0.5, kRevPerIn);
    EXPECT_EQ(d.Data, 2.0);
    EXPECT_EQ(d.UnitType, 2);

    // A weight is not a motion quantity, so its type and unit stay; the data is still scaled by
    // the travel, 2 x 0.5 = 1.
    ParamRec w = Param(2, 11, kLb);  // other types keep type and unit
    SubConvertParamToRotary(w, kLb, 0.5, kRevPerIn);
    EXPECT_EQ(w.Data, 1.0);
    EXPECT_EQ(w.UnitType, 11);

    // A zero or negative travel gives 0 in both directions, while the target unit is still set.
    for (double travel : {0.0, -3.0}) {
        ParamRec z = Param(50, 6, kInPerS);
        SubConvertParamToRotary(z, kRps, travel, kRevPerIn);
        EXPECT_EQ(z.Data, 0.0);
        EXPECT_EQ(z.UnitID, kRps);
        z = Param(50, 5, kRps);
        SubConvertParamToLinear(z, kInPerS, travel, kRevPerIn);
        EXPECT_EQ(z.Data, 0.0);
    }
}

TEST_F(ValueConversion, LinearMechanismTypes)
{
    // The function answers in the -1/0 truth values the model uses; the second list covers
    // negative, zero, gear-type and out-of-range identifiers.
    for (int16_t type : {1, 5, 6, 9, 61, 62}) EXPECT_EQ(bFctIsLinearMechanismType(type), -1) << type;
    for (int16_t type : {-1, 0, 2, 3, 4, 7, 8, 50, 51, 53, 54, 56, 111}) EXPECT_EQ(bFctIsLinearMechanismType(type), 0) << type;
}

// Builds a mechanism of the given type with one entry holding data, unit and factor, the rest of
// the record left at its defaults.
MechRec Mechanism(int16_t type, int entry, double data, int16_t unit, double factor = 1.0)
{
    MechRec m;
    m.Identifier = type;
    m.MechanismData[entry] = {data, 3, unit, factor, 0, 0, "", 0};
    return m;
}

TEST_F(ValueConversion, RevolutionsPerTravelOfEachLinearEndDevice)
{
    const double pi = std::numbers::pi;
    MechRec conveyor = Mechanism(MechanismType::Conveyor, 0, 2, kIn);
    conveyor.MechanismData[3].UnitID = kIn;  // idler pulley in the same unit
    // 50.8 mm with factor 1/25.4 is 2 in, so this conveyor must give the same result as the
    // all-inch one.
    MechRec conveyorMixed = Mechanism(MechanismType::Conveyor, 0, 50.8, kMm, 1 / 25.4);
    conveyorMixed.MechanismData[3].UnitID = kIn;  // idler pulley in another unit
    struct Case { const char* what; MechRec mech; double t; int16_t tu; double tBasic; };
    const Case cases[] = {
        {"conveyor, both pulleys in in", conveyor, 1 / (2 * pi), kRevPerIn, 1 / (2 * pi)},
        // 50.8 mm = 2 in: revs per basic length unit (in), so per inch of travel
        {"conveyor, pulleys in different units", conveyorMixed, 1 / (2 * pi), kRevPerIn, 1 / (2 * pi)},
        {"leadscrew in rev/in", Mechanism(5, 3, 2, kRevPerIn), 2, kRevPerIn, 2},
        {"leadscrew in in/rev", Mechanism(5, 3, 0.5, kInPerRev), 2, kRevPerIn, 2},
        {"leadscrew without lead", Mechanism(5, 3, 0, kInPerRev), 0, kInPerRev, 0},
        {"rack-pinion in mm/rev", Mechanism(6, 5, 5, kMmPerRev), 0.2, kRevPerMm, 5.08},
        {"nip roll in mm", Mechanism(9, 0, 10, kMm), 1 / (10 * pi), kRevPerMm, 25.4 / (10 * pi)},
        {"centre winder without diameter", Mechanism(61, 0, 0, kIn), 0, kRevPerIn, 0},
        {"surface winder, support roller", Mechanism(62, 5, 4, kIn), 1 / (4 * pi), kRevPerIn, 1 / (4 * pi)},
    };
    // The last argument 0 asks for revolutions per travel in the mechanism's own unit, and -1 asks
    // for the basic unit rev/in; the second call must always yield rev/in. For example, the
    // rack-pinion's 5 mm/rev is 0.2 rev/mm, and per inch 25.4 / 5 = 5.08.
    for (const Case& c : cases) {
        // Seeding the outputs with 99 shows that every call overwrites them.
        double t = 99;
        int16_t tu = 99;
        // Every linear end device returns -1, even when its diameter or lead is 0 and the travel
        // comes out as 0.
        EXPECT_EQ(nFctGetRevsPerTravel(c.mech, t, tu, 0), -1) << c.what;
        EXPECT_NEAR(t, c.t, 1e-12) << c.what;
        EXPECT_EQ(tu, c.tu) << c.what;
        EXPECT_EQ(nFctGetRevsPerTravel(c.mech, t, tu, -1), -1) << c.what;
        EXPECT_NEAR(t, c.tBasic, 1e-12) << c.what;
        EXPECT_EQ(tu, kRevPerIn) << c.what;
    }

    double t = 99;
    int16_t tu = 99;
    // A gearbox is no linear end device: the call returns 0 and sets both outputs to -1.
    EXPECT_EQ(nFctGetRevsPerTravel(Mechanism(MechanismType::Gearbox, 0, 3, kIn), t, tu, -1), 0);
    EXPECT_EQ(t, -1.0);
    EXPECT_EQ(tu, -1);
}

TEST_F(ValueConversion, RevolutionsPerTravelOfAnAxis)
{
    SubAddAxis(1);
    double t = 5;
    int16_t tu = 99;
    // With no mechanism the call returns 0 and sets the travel to -1 but leaves the unit output as
    // it was.
    EXPECT_EQ(nFctGetAxisRevsPerTravel(1, t, tu, -1), 0);  // empty chain
    EXPECT_EQ(t, -1.0);
    EXPECT_EQ(tu, 99);
    EXPECT_EQ(nFctGetAxisRevsPerTravel(3, t, tu, -1), 0);  // absent axis
    EXPECT_EQ(t, -1.0);

    SubAppendMechanism(1, MechanismType::Gearbox);
    EXPECT_EQ(nFctGetAxisRevsPerTravel(1, t, tu, -1), 0);
    EXPECT_EQ(t, -1.0);

    SubAppendMechanism(1, MechanismType::Leadscrew);  // no lead yet
    // Entry 3 is the leadscrew's lead, here 0 mm/rev with its unit text, so the chain has an end
    // device without a usable travel.
    gAxis[0].Mechanisms[1].MechanismData[3] = {0, 10, kMmPerRev, 0, 0, 0, "mm/rev", 0};
    // Unlike the single-mechanism call, the axis call returns 0 when the lead is 0, with a travel
    // of 0.
    EXPECT_EQ(nFctGetAxisRevsPerTravel(1, t, tu, 0), 0);
    EXPECT_EQ(t, 0.0);
    // 5 mm/rev gives 25.4 / 5 = 5.08 revolutions per inch in the basic unit.
    gAxis[0].Mechanisms[1].MechanismData[3].Data = 5;  // 5 mm/rev = 5.08 rev/in
    EXPECT_EQ(nFctGetAxisRevsPerTravel(1, t, tu, -1), -1);
    EXPECT_NEAR(t, 5.08, 1e-12);
    EXPECT_EQ(tu, kRevPerIn);
}

} // namespace
} // namespace model_test
