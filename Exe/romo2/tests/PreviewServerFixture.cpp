/*
 * Points ROMO_WINDOW_SCRIPT_DIR at the fixture's own temp folder, then creates an empty work
 * database inside the demo program's folder.
 */
#include "romo2/tests/PreviewServerFixture.h"

#include "PreviewWork/WorkDbSchema.h"

PreviewServerFixture::PreviewServerFixture(Db::Dialect dialect)
    : scriptDir("ROMO_WINDOW_SCRIPT_DIR", script.path().toUtf8()), list(dialect), values(list.demo.values) {
  values.WorkDbPath = list.demo.dir.file(QStringLiteral("work.db"));
  WorkDbSchema::createTemplate(values.WorkDbPath);
}
