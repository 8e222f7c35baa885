// Every cell of the application, by feature family.
#pragma once

#include "state/crew_documents_cells.h"
#include "state/global_cells.h"
#include "state/maritime_documents_cells.h"
#include "state/notifications_cells.h"
#include "state/ongoing_order_cells.h"
#include "state/other_documents_cells.h"
#include "state/registration_cells.h"
#include "state/settings_cells.h"
#include "state/sharing_cells.h"
#include "state/ship_communications_cells.h"
#include "state/ship_documents_cells.h"
#include "state/synchronization_cells.h"
#include "state/third_party_documents_cells.h"
#include "state/store.h"
