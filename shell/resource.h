// Resource ids of the module: the options dialog, its controls and the
// string table. Shared by Tessimo.rc and the code that uses the resources.
#ifndef TESSIMO_SHELL_RESOURCE_H_
#define TESSIMO_SHELL_RESOURCE_H_

#define IDS_PROJNAME 100
#define IDD_OPTIONS 200
#define IDC_IMPORT_AS 200
#define IDC_WARNING 201

#endif  // TESSIMO_SHELL_RESOURCE_H_
