// The accessibility audit: axe-core run in the page on the rules of WCAG 2.1 A and AA, and on
// "region" (all content inside landmarks).
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
let source = null;

// The violations as [{id, nodes: [target selectors], help}], none when the page passes.
async function audit(page) {
  source ??= fs.readFileSync(require.resolve(path.join(__dirname, '..', 'node_modules', 'axe-core', 'axe.min.js')), 'utf8');
  await page.evaluate(source);
  return page.evaluate(async (tags) => {
    const rules = window.axe.getRules(tags).map((r) => r.ruleId).concat('region');
    const result = await window.axe.run(document, { runOnly: { type: 'rule', values: rules }, resultTypes: ['violations'] });
    return result.violations.map((v) => ({ id: v.id, help: v.help, nodes: v.nodes.map((n) => n.target.join(' ')) }));
  }, TAGS);
}

// "rule (elements)" for a report line.
const summary = (violations) => violations.map((v) => `${v.id} (${v.nodes.length})`).join(', ') || 'none';

module.exports = { audit, summary };
