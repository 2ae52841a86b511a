#pragma once

#include "datafiles/records.h"

namespace drill {

// The drill program's names for the records of the product's data files.
using datafiles::PlaceRecord;
using datafiles::PlayerRecord;
using datafiles::StudyRecord;
using datafiles::TopicOrderEntry;

} // namespace drill
