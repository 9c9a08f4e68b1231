// The page's words: which language a browser gets, and that both languages say everything.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

const web = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');
const context = {};
vm.runInNewContext(fs.readFileSync(path.join(web, 'luckyreels-texts.js'), 'utf-8'), context);
const { TEXTS, choose, languageOf } = context.LuckyReelsTexts;
const HANZI = /[\u3400-\u9fff\u3000-\u303f\uff00-\uffef]/;

test('the stored choice wins, else the browser\'s first language decides', () => {
  const cases = [
    // stored, navigator.languages, expected
    [null, ['zh-CN', 'en'], 'zh'],
    [null, ['zh-TW'], 'zh'],
    [null, ['zh'], 'zh'],
    [null, ['en-US', 'zh-CN'], 'en'],
    [null, ['de-DE'], 'en'],
    [null, ['ja'], 'en'],
    [null, [], 'zh'],
    [null, [''], 'zh'],
    [null, undefined, 'zh'],
    ['en', ['zh-CN'], 'en'],
    ['zh', ['en-US'], 'zh'],
    ['zh_CN', ['en-US'], 'zh'],
    ['', ['en-US'], 'en'],
  ];
  for (const [stored, languages, expected] of cases)
    assert.equal(choose(stored, languages), expected, `stored ${stored}, languages ${JSON.stringify(languages)}`);
});

test('a language code names Chinese only for zh and nothing for the system\'s none', () => {
  const cases = [
    ['zh_CN.UTF-8', 'zh'], ['zh-Hans', 'zh'], ['ZH', 'zh'], ['en_US', 'en'], ['fr', 'en'],
    // "zhuang" is not Chinese: only zh itself and its regions are.
    ['zha', 'en'], ['C', null], ['POSIX', null], ['', null], [null, null],
  ];
  for (const [code, expected] of cases)
    assert.equal(languageOf(code), expected, `code ${code}`);
});

function keys(value, prefix = '') {
  return Object.keys(value).sort().flatMap((key) => {
    const member = value[key];
    return member !== null && typeof member === 'object' ? keys(member, `${prefix}${key}.`) : [`${prefix}${key}`];
  });
}

test('both languages hold the same words, the English ones without Chinese', () => {
  assert.deepEqual(keys(TEXTS.en), keys(TEXTS.zh));
  for (const key of keys(TEXTS.en)) {
    const english = key.split('.').reduce((value, part) => value[part], TEXTS.en);
    const shown = typeof english === 'function' ? english(['a', 'b']) : english;
    assert.ok(shown.length > 0, key);
    assert.ok(!HANZI.test(shown), `${key}: ${shown}`);
  }
  assert.equal(TEXTS.zh.loadingParts(['游戏程序', '图片、字体与数据']), '正在加载游戏程序和图片、字体与数据…');
  assert.equal(TEXTS.en.loadingParts(['the game', 'pictures, fonts and data']),
    'Loading the game and pictures, fonts and data…');
});

test('the Chinese words stay as the page has always written them', () => {
  const html = fs.readFileSync(path.join(web, 'index.html'), 'utf-8');
  for (const key of ['title', 'loading', 'progress', 'turnUpright', 'turnUprightHint', 'closingTitle',
    'closingAgain', 'reload'])
    assert.ok(html.includes(TEXTS.zh[key]), `index.html holds ${key}: ${TEXTS.zh[key]}`);
});

test('each language names a manifest of its own language', () => {
  for (const [language, words] of Object.entries(TEXTS)) {
    const manifest = JSON.parse(fs.readFileSync(path.join(web, words.manifest), 'utf-8'));
    assert.equal(manifest.name, words.title, language);
    assert.equal(manifest.lang.slice(0, 2), language);
  }
});
