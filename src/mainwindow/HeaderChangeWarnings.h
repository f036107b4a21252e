#pragma once

#include <QString>

class Project;

// The warnings the header form shows while the header of a batch with rows is edited: a new event type or
// a year across a period threshold changes the grid's columns, and the user is told which of them will be
// lost, left blank or filled wrongly. The texts are built from the header as stored before the edit.
namespace HeaderChangeWarnings {

// The message for choosing the event newEvent (1 births, 2 deaths, 3 marriages), with its closing line;
// empty when the change needs no warning.
QString EventChange(const Project& project, int newEvent);
// The message for the period newYear, newQuarter (1 to 4, 0 for none) with the event newEvent selected,
// with its closing line; empty unless the stored period and the new one lie on either side of the event's
// threshold period (year and quarter), which is where the grid gains or loses a column.
QString YearChange(const Project& project, int newEvent, int newYear, int newQuarter);

} // namespace HeaderChangeWarnings
