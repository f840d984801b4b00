// AcDbHostApplicationServices: the host's services to the database, among
// them the working database into which new drawing content goes.
#ifndef ARX_DBAPSERV_H_
#define ARX_DBAPSERV_H_

#include "dbmain.h"

class AcDbHostApplicationServices : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbHostApplicationServices);
  AcDbHostApplicationServices();
  ~AcDbHostApplicationServices();

  // The working database, or NULL (none set, or it was destroyed).
  AcDbDatabase* workingDatabase() const;
  void setWorkingDatabase(AcDbDatabase* pDatabase);
};

// The current services object (a built-in one unless the host sets its own).
AcDbHostApplicationServices* acdbHostApplicationServices();
// Installs the host's services object (NULL restores the built-in one);
// the working database carries over.
Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* pServices);

#endif  // ARX_DBAPSERV_H_
