// Ids of the test resources in fixture.rc.
#ifndef FIXTURE_RESOURCE_H_
#define FIXTURE_RESOURCE_H_

#define IDS_GREETING 100
#define IDS_SECOND 117
#define IDD_FIXTURE 300
#define IDC_SHAPE 301
#define IDC_OUTLINE 302
#define IDC_APPLY 303
#define IDD_PLAIN 310
#define IDC_NAME 311

#endif  // FIXTURE_RESOURCE_H_
