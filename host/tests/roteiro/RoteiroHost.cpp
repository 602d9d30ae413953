// A clerk's road walked inside the real erp-host: loaded before the program (LD_PRELOAD) when
// ERP_ROTEIRO is set, it waits for the host's main window, walks the road through the window's
// menus and the screens the libraries open (by object names, through Qt's own classes only, so
// it needs none of the libraries' code), reports each step, each message and each error window
// on the standard error ("roteiro: ..."), and ends the host's event loop. Run on a platform where
// the host waits for its window (QT_QPA_PLATFORM=minimal).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QDialogButtonBox>
#include <QImage>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QHash>
#include <QFileDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QSet>
#include <QtTest/QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <dlfcn.h>
#include <unistd.h>

#include "TextosCortados.h"

namespace {

// The company's day, as the clerk reads it off the documents: the server's date, on a connection
// of its own beside the host's (the workstation may be on another day).
QDate HojeDaEmpresa()
{
    QDate hoje = QDate::currentDate();
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(QStringLiteral("erp-host"), QStringLiteral("roteiro-hoje"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT current_date")) && q.next())
                hoje = q.value(0).toDate();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("roteiro-hoje"));
    return hoje;
}

void Diz(const QString &texto)
{
    static QTextStream saida(stderr);
    saida << "roteiro: " << QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' ')) << Qt::endl;
}

// What a window says: its labels and texts (the first 300 characters).
QString Textos(QWidget *w)
{
    QStringList textos;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            textos << l->text();
    for (QPlainTextEdit *t : w->findChildren<QPlainTextEdit *>())
        textos << t->toPlainText();
    for (QTextEdit *t : w->findChildren<QTextEdit *>())
        textos << t->toPlainText();
    return textos.join(QLatin1Char(' ')).left(300);
}

// The control of that name on the window itself (a screen holds its editor's window as a child
// object, with controls of the same names).
QWidget *Filho(QWidget *w, const char *nome)
{
    QWidget *f = nullptr;
    for (QWidget *c : w->findChildren<QWidget *>(QString::fromLatin1(nome)))
        if (!f && c->window() == w->window())
            f = c;
    if (!f)
        Diz(QStringLiteral("falta: %1 em %2").arg(QLatin1String(nome), w->objectName()));
    return f;
}

void Ativa(QWidget *w)
{
    if (QApplication::activeWindow() != w->window())
        QApplication::setActiveWindow(w->window());
}

void Clica(QWidget *w, const char *nome)
{
    if (auto *b = qobject_cast<QAbstractButton *>(Filho(w, nome))) {
        Ativa(b);
        b->click();
    }
}

// The click posted: the step that opens a modal window returns before it.
void ClicaDepois(QWidget *w, const char *nome)
{
    const QByteArray n(nome);
    QTimer::singleShot(0, w, [w, n] { Clica(w, n.constData()); });
}

// The field takes the focus, as a clerk's click gives it (the one it leaves runs its exit).
QWidget *Foca(QWidget *w, const char *nome)
{
    QWidget *f = Filho(w, nome);
    if (!f)
        return nullptr;
    Ativa(f);
    f->setFocus(Qt::MouseFocusReason);
    return f;
}

// Typed as a clerk types into the field; Tab leaves it when `tab`.
void Digita(QWidget *w, const char *nome, const QString &texto, bool tab = false)
{
    QWidget *f = Foca(w, nome);
    if (!f)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(f))
        e->selectAll();
    QTest::keyClicks(f, texto);
    if (QWidget *foco = QApplication::focusWidget(); foco && tab)
        QTest::keyClick(foco, Qt::Key_Tab);
    if (qEnvironmentVariableIsSet("ERP_ROTEIRO_DEPURA"))
        if (auto *e = qobject_cast<QLineEdit *>(f))
            Diz(QStringLiteral("digitado %1: %2").arg(QLatin1String(nome), e->text()));
}

// The message answered with `botao`, as the clerk's click.
void Responde(QWidget *m, QMessageBox::StandardButton botao)
{
    auto *box = qobject_cast<QMessageBox *>(m);
    Diz(QStringLiteral("respondida: ") + box->text());
    QAbstractButton *b = box->button(botao);
    // The program's own questions carry their buttons by caption.
    const QStringList legendas = botao == QMessageBox::Yes  ? QStringList{QStringLiteral("Sim"), QStringLiteral("Yes")}
                                 : botao == QMessageBox::Ok ? QStringList{QStringLiteral("OK"), QStringLiteral("Ok")}
                                                            : QStringList{QStringLiteral("Não"), QStringLiteral("No")};
    QStringList vistos;
    for (QAbstractButton *c : box->buttons()) {
        vistos << c->text();
        if (!b && legendas.contains(QString(c->text()).remove(QLatin1Char('&'))))
            b = c;
    }
    if (b)
        QTimer::singleShot(0, b, [b] { b->click(); });
    else
        Diz(QStringLiteral("falta o botão na mensagem: %1 (%2)").arg(box->text(), vistos.join(QLatin1Char('|'))));
}

// The tab pages holding `w` brought to the front, as the clerk clicks their tabs.
void MostraAbas(QWidget *w)
{
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto *abas = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (const int i = abas->indexOf(p); i >= 0)
                abas->setCurrentIndex(i);
}

// The column of a grid whose title is `titulo` (-1 for none).
int Coluna(QTableView *g, const QString &titulo)
{
    for (int c = 0; g && g->model() && c < g->model()->columnCount(); ++c)
        if (g->model()->headerData(c, Qt::Horizontal).toString().trimmed() == titulo)
            return c;
    return -1;
}

// The row of a grid holding `valor` in column `coluna` (-1 for none).
int Linha(QTableView *g, int coluna, const QString &valor)
{
    for (int r = 0; g && g->model() && coluna >= 0 && r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, coluna).data().toString().trimmed() == valor)
            return r;
    return -1;
}

// A grid's row ticked, as the clerk ticks it: its check-box cell made current and Space pressed
// when it is not ticked yet; the row is the one holding `valor` under the column titled `titulo`.
bool MarcaLinha(QTableView *g, const QString &titulo, const QString &valor)
{
    const int linha = Linha(g, Coluna(g, titulo), valor);
    if (linha < 0)
        return false;
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        const QModelIndex i = g->model()->index(linha, c);
        if (!(g->model()->flags(i) & Qt::ItemIsUserCheckable))
            continue;
        Ativa(g);
        g->setFocus(Qt::MouseFocusReason);
        g->setCurrentIndex(i);
        if (i.data(Qt::CheckStateRole).toInt() != Qt::Checked)
            QTest::keyClick(g, Qt::Key_Space);
        return g->model()->index(linha, c).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    return false;
}

// The desk's row of load list `romaneio` ticked.
bool Marca(QTableView *g, const QString &romaneio) { return MarcaLinha(g, QStringLiteral("Romaneio"), romaneio); }

// The text a grid shows in column `titulo` of its row holding `romaneio` under "Romaneio".
QString Celula(QTableView *g, const QString &romaneio, const QString &titulo)
{
    const int linha = Linha(g, Coluna(g, QStringLiteral("Romaneio")), romaneio);
    const int coluna = Coluna(g, titulo);
    return linha < 0 || coluna < 0 ? QString() : g->model()->index(linha, coluna).data().toString();
}

// Typed into a field of a tab page, the page brought to the front first.
void DigitaNaAba(QWidget *w, const char *nome, const QString &texto, bool tab = true)
{
    if (QWidget *f = Filho(w, nome))
        MostraAbas(f);
    Digita(w, nome, texto, tab);
}

// The grid's row holding `valor` under the column titled `titulo` made current, as the clerk
// clicks it; false when no row holds it.
bool VaiParaLinha(QTableView *g, const QString &titulo, const QString &valor)
{
    const int linha = Linha(g, Coluna(g, titulo), valor);
    if (linha < 0)
        return false;
    g->setCurrentIndex(g->model()->index(linha, Coluna(g, titulo)));
    g->selectRow(linha);
    return true;
}

void ConfereTextos(QWidget *janela);

// How many dark points the preview's page shows (0: a blank page), as the clerk sees it.
int TintaNaPagina(QWidget *previa)
{
    auto *visor = previa->findChild<QAbstractScrollArea *>(QStringLiteral("ppViewer1"));
    if (!visor) {
        Diz(QStringLiteral("falta: ppViewer1 em ") + previa->objectName());
        return 0;
    }
    QCoreApplication::processEvents();
    const QImage imagem = visor->viewport()->grab().toImage();
    if (qEnvironmentVariableIsSet("ERP_ROTEIRO_DEPURA"))
        Diz(QStringLiteral("prévia %1x%2").arg(imagem.width()).arg(imagem.height()));
    int escuros = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qGray(imagem.pixel(x, y)) < 128)
                ++escuros;
    return escuros;
}

// The print dialog answered "Print to File (PDF)" into `arquivo`, as the clerk chooses it: the
// last printer of the list, the file's name typed, then "Imprimir".
void ImprimeEmArquivo(QWidget *dialogo, const QString &arquivo)
{
    auto *impressoras = dialogo->findChild<QComboBox *>(QStringLiteral("printers"));
    auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!impressoras || !nome) {
        Diz(QStringLiteral("falta: a impressão em arquivo no diálogo de impressão"));
        QTimer::singleShot(0, dialogo, [dialogo] { dialogo->close(); });
        return;
    }
    impressoras->setCurrentIndex(impressoras->count() - 1);
    nome->setText(arquivo);
    Diz(QStringLiteral("impressão em arquivo: %1 (%2)").arg(QFileInfo(arquivo).fileName(), impressoras->currentText()));
    QAbstractButton *imprime = nullptr;
    if (auto *botoes = dialogo->findChild<QDialogButtonBox *>())
        imprime = botoes->button(QDialogButtonBox::Ok);
    if (imprime)
        QTimer::singleShot(0, imprime, [imprime] { imprime->click(); });
    else
        Diz(QStringLiteral("falta: o botão Imprimir do diálogo de impressão"));
}

// A text printer's preview printed with "Imprimir para arquivo (PDF)" into `arquivo`: the button
// clicked, then the save dialog that comes answered with the file's name, as the clerk types it.
void ImprimePreviaEmPdf(QWidget *previa, const QString &arquivo)
{
    if (!previa->findChild<QAbstractButton *>(QStringLiteral("B_ImprimeArquivo"))) {
        Diz(QStringLiteral("falta: Imprimir para arquivo (PDF) em ") + previa->objectName());
        ClicaDepois(previa, "B_Sair");
        return;
    }
    auto *espera = new QTimer(qApp);
    auto tentativas = std::make_shared<int>(0);
    QObject::connect(espera, &QTimer::timeout, espera, [espera, arquivo, tentativas] {
        if (auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); dialogo && dialogo->isVisible()) {
            espera->stop();
            espera->deleteLater();
            Diz(QStringLiteral("impressão em pdf: ") + QFileInfo(arquivo).fileName());
            QPointer<QFileDialog> d(dialogo);
            QTimer::singleShot(50, dialogo, [d, arquivo] {
                if (!d)
                    return;
                // What the clerk reads in it: the session's language, the texts whole.
                if (const QString fotos = qEnvironmentVariable("ERP_ROTEIRO_FOTOS"); !fotos.isEmpty())
                    d->grab().save(QDir(fotos).filePath(QStringLiteral("QFileDialog-pdf.png")));
                for (const QString &t : roteiro::TextosEmIngles(d))
                    Diz(QStringLiteral("diálogo em inglês: ") + t);
                ConfereTextos(d);
                // The name typed into the dialog's box, as the clerk types it.
                if (auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    nome->setText(arquivo);
                else
                    d->selectFile(arquivo);
                if (qEnvironmentVariableIsSet("ERP_ROTEIRO_DEPURA"))
                    Diz(QStringLiteral("diálogo do pdf: %1 %2 %3").arg(d->selectedFiles().join(QLatin1Char(','))).arg(d->acceptMode()).arg(d->fileMode()));
                QTimer::singleShot(0, d, [d] {
                    if (d)
                        static_cast<QDialog *>(d.data())->accept();
                });
            });
        } else if (++*tentativas > 250) {
            espera->stop();
            espera->deleteLater();
            Diz(QStringLiteral("falta: o diálogo do arquivo PDF"));
        }
    });
    espera->start(20);
    ClicaDepois(previa, "B_ImprimeArquivo");
}

// What makes a scrolling area wider than its room: its contents' sizes and every widget (pages
// of a tab control too) whose minimum exceeds the room, with the items of its layout.
QStringList QuemAlarga(QAbstractScrollArea *a)
{
    QStringList r;
    const int sala = a->viewport()->width();
    if (auto *sa = qobject_cast<QScrollArea *>(a); sa && sa->widget())
        r << QStringLiteral("  conteúdo %1 (mínimo %2, pedido %3) em %4")
                 .arg(sa->widget()->width())
                 .arg(sa->widget()->minimumSizeHint().width())
                 .arg(sa->widget()->sizeHint().width())
                 .arg(sala);
    for (QWidget *c : a->findChildren<QWidget *>()) {
        const bool pagina = c->parentWidget() && qobject_cast<QTabWidget *>(c->parentWidget()->parentWidget());
        if ((!c->isVisible() && !pagina) || c->minimumSizeHint().width() <= sala)
            continue;
        QStringList partes;
        for (int i = 0; c->layout() && i < c->layout()->count(); ++i)
            if (QWidget *w = c->layout()->itemAt(i)->widget())
                partes << QStringLiteral("%1:%2").arg(w->objectName()).arg(w->minimumSizeHint().width());
        r << QStringLiteral("  %1 %2 %3 [%4]")
                 .arg(QLatin1String(c->metaObject()->className()), c->objectName())
                 .arg(c->minimumSizeHint().width())
                 .arg(partes.join(QLatin1Char(',')));
    }
    return r;
}

// What of a window lies wider than the window itself once it is shown as the host shows it: a
// layout that needs more width than the window has, a panel of fields that scrolls sideways, a
// control past the window's right edge (grids and texts scroll their own rows and lines).
QStringList MaisLargaPorDentro(QWidget *janela)
{
    QStringList achados;
    if (QLayout *l = janela->layout(); l && l->minimumSize().width() > janela->width())
        achados << QStringLiteral("layout %1 > %2").arg(l->minimumSize().width()).arg(janela->width());
    for (QAbstractScrollArea *a : janela->findChildren<QAbstractScrollArea *>()) {
        if (!a->isVisible() || a->window() != janela || qobject_cast<QAbstractItemView *>(a) || qobject_cast<QTextEdit *>(a)
            || qobject_cast<QPlainTextEdit *>(a))
            continue;
        if (a->horizontalScrollBar()->maximum() > 0) {
            achados << QStringLiteral("%1 rola %2 px").arg(a->objectName()).arg(a->horizontalScrollBar()->maximum());
            if (qEnvironmentVariableIsSet("ERP_ROTEIRO_DEPURA"))
                achados << QuemAlarga(a);
        }
    }
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != janela || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        bool rolavel = false;
        for (QWidget *p = w->parentWidget(); p && p != janela && !rolavel; p = p->parentWidget())
            rolavel = qobject_cast<QAbstractScrollArea *>(p) != nullptr || qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        const int direita = w->mapTo(janela, QPoint(w->width(), 0)).x();
        if (!rolavel && direita > janela->width() + 1)
            achados << QStringLiteral("%1 até %2 de %3").arg(w->objectName()).arg(direita).arg(janela->width());
    }
    return achados;
}

struct Passo {
    QString janela;
    std::function<void(QWidget *)> faz;
};

// The amounts a window shows raw, reported (EstradaBalcao.inc).
void ConfereValores(QWidget *janela);

// What of a window lies off the screen it is shown on (the whole window must fit it).
QString ForaDaTela(QWidget *janela)
{
    const QScreen *tela = janela->screen();
    if (!tela)
        return {};
    const QRect sala = tela->availableGeometry().adjusted(-1, -1, 1, 1);
    const QRect g = janela->frameGeometry();
    return sala.contains(g) ? QString()
                            : QStringLiteral("%1x%2 em %3,%4 numa tela de %5x%6")
                                  .arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y())
                                  .arg(tela->availableGeometry().width()).arg(tela->availableGeometry().height());
}

// The texts of a window a clerk cannot read whole, each reported once.
void ConfereTextos(QWidget *janela)
{
    static QSet<QString> ditos;
    // Measured as laid out: the layouts a caption's new text asked for done first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const QString &cortado : roteiro::TextosCortados(janela))
        if (!ditos.contains(cortado)) {
            ditos.insert(cortado);
            Diz(QStringLiteral("texto cortado: ") + cortado);
        }
}

// A window measured as the clerk sees it now: its amounts and codes, what lies wider than it inside
// and what of it lies off the screen; each finding reported once. Run when it first comes up, each
// time its size changes (it grew with what it was filled with) and where a step asks.
void Mede(QWidget *m)
{
    static QSet<QString> ditos;
    const QString janela = m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName();
    auto diz = [](const QString &achado) {
        if (!ditos.contains(achado)) {
            ditos.insert(achado);
            Diz(achado);
        }
    };
    ConfereValores(m);
    if (const QStringList largas = MaisLargaPorDentro(m); !largas.isEmpty())
        diz(QStringLiteral("mais larga por dentro: %1 (%2x%3): %4")
                .arg(janela)
                .arg(m->width())
                .arg(m->height())
                .arg(largas.join(QLatin1String("; "))));
    if (const QString fora = ForaDaTela(m); !fora.isEmpty())
        diz(QStringLiteral("fora da tela: %1 (%2)").arg(janela, fora));
    ConfereTextos(m);
}

// A window's texts looked at once more as it goes away, filled with all the clerk did in it.
class AoFechar final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            ConfereTextos(static_cast<QWidget *>(o));
        return false;
    }
};
// Every page of the window's tab controls looked at in turn (EstradaBalcao.inc).
void PercorreAbas(QWidget *janela);

// Triggers `acao` and walks `passos` as their windows come up on top. A message box no step
// expects is reported and answered with its default button; the error window is reported and
// closed; any other window nobody expects is reported and closed after a while.
void Percorre(const QString &nome, QAction *acao, QList<Passo> passos)
{
    Diz(QStringLiteral("passo: ") + nome);
    if (!acao) {
        Diz(QStringLiteral("falta a entrada: ") + nome);
        return;
    }
    QTimer vigia;
    int semPasso = 0;
    QList<QPointer<QWidget>> medidas;  // the windows already measured
    QHash<QWidget *, QSize> tamanhos;  // and the size each had then
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || m->property("erpEmOnShow").toBool())
            return;
        const QString janela = m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName();
        if (!medidas.contains(m)) {
            medidas << m;
            // A picture of each window as the clerk first sees it, when asked for (to look at).
            if (const QString fotos = qEnvironmentVariable("ERP_ROTEIRO_FOTOS"); !fotos.isEmpty()) {
                QCoreApplication::processEvents();
                m->grab().save(QDir(fotos).filePath(janela + QStringLiteral(".png")));
            }
            // A message narrower than its title and the frame's icon and three buttons beside it: the
            // window's frame elides the title.
            if (auto *box = qobject_cast<QMessageBox *>(m);
                box && box->width() < QFontMetrics(box->font()).horizontalAdvance(box->windowTitle()) + 150)
                Diz(QStringLiteral("título cortado: %1 (%2 px)").arg(box->windowTitle()).arg(box->width()));
            Mede(m);
            tamanhos.insert(m, m->size());
            static AoFechar *aoFechar = new AoFechar(qApp);
            m->installEventFilter(aoFechar);
        } else if (tamanhos.value(m) != m->size()) {
            // Grown or shrunk with what it was filled with: measured again.
            Mede(m);
            tamanhos.insert(m, m->size());
        }
        // A step "QMessageBox:texto" answers the message that says `texto`.
        auto *caixa = qobject_cast<QMessageBox *>(m);
        const bool mensagemEsperada = caixa && !passos.isEmpty() && passos.first().janela.startsWith(QLatin1String("QMessageBox:")) &&
                                      caixa->text().contains(passos.first().janela.mid(12));
        // A step "?..." is taken when its window comes, and passed when the next step's comes.
        if (passos.size() > 1 && passos.first().janela.startsWith(QLatin1Char('?'))) {
            const Passo &proximo = passos.at(1);
            const bool talvez = passos.first().janela.mid(1).startsWith(QLatin1String("QMessageBox:"))
                                    ? caixa && caixa->text().contains(passos.first().janela.mid(13))
                                    : passos.first().janela.mid(1) == janela;
            if (talvez)
                passos.first().janela = passos.first().janela.mid(1);
            else if (proximo.janela == janela || (caixa && proximo.janela.startsWith(QLatin1String("QMessageBox:"))
                                                  && caixa->text().contains(proximo.janela.mid(12))))
                passos.removeFirst();
        }
        const bool mensagemDoPasso = caixa && !passos.isEmpty() && passos.first().janela.startsWith(QLatin1String("QMessageBox:")) &&
                                     caixa->text().contains(passos.first().janela.mid(12));
        if (!passos.isEmpty() && (passos.first().janela == janela || mensagemEsperada || mensagemDoPasso)) {
            semPasso = 0;
            Passo p = passos.takeFirst();
            ConfereValores(m);
            p.faz(m);
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(m)) {
            Diz(QStringLiteral("mensagem: ") + box->text());
            if (QAbstractButton *b = box->defaultButton() ? static_cast<QAbstractButton *>(box->defaultButton()) : box->buttons().value(0))
                b->click();
            else
                box->close();
            return;
        }
        if (janela == QLatin1String("F_Erro")) {
            Diz(QStringLiteral("erro: ") + Textos(m));
            m->close();
            return;
        }
        if (++semPasso > 250) {
            Diz(QStringLiteral("inesperada: %1: %2").arg(janela, Textos(m)));
            semPasso = 0;
            m->close();
        }
    });
    vigia.start(20);
    acao->trigger();
    vigia.stop();
    for (const Passo &p : passos)
        Diz(QStringLiteral("não alcançada: ") + p.janela);
}

QAction *Entrada(QMainWindow *janela, const QString &menu, const QString &texto)
{
    for (QAction *m : janela->menuBar()->actions())
        if (m->text() == menu && m->menu())
            for (QAction *a : m->menu()->actions())
                if (a->text() == texto)
                    return a;
    return nullptr;
}

// A title's boleto generated from the receivables list: the title ticked under "Gerar", "Boleto" confirmed, the
// boleto dialog's base date and justification typed, its "Visualiza" (which stores and opens
// the boleto), and the run's summary read.
void BoletoDoTitulo(QMainWindow *janela, const QString &receber)
{
    Percorre(QStringLiteral("boleto do título a receber"), Entrada(janela, QStringLiteral("F&inanceiro"), QStringLiteral("Títulos a Receber")),
             {{QStringLiteral("F_Titulo_Receber_Novo"),
               [receber](QWidget *w) {
                   QTimer::singleShot(0, w, [w, receber] {
                       if (auto *c = qobject_cast<QComboBox *>(Filho(w, "CB_Campo")))
                           c->setCurrentIndex(c->findText(QStringLiteral("Numero Titulo")));
                       Digita(w, "E_Conteudo", receber);
                       Clica(w, "B_Pesquisa");
                       if (!MarcaLinha(qobject_cast<QTableView *>(Filho(w, "DBGrid1")), QStringLiteral("Número"), receber)) {
                           Diz(QStringLiteral("título fora da lista a receber: ") + receber);
                           w->close();
                           return;
                       }
                       ClicaDepois(w, "B_Boleto");
                   });
               }},
              {QStringLiteral("QMessageBox:Confirma a geração do boleto"), [](QWidget *m) { Responde(m, QMessageBox::Yes); }},
              {QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"),
               [](QWidget *d) {
                   QTimer::singleShot(0, d, [d] {
                       Digita(d, "edtDataBase", HojeDaEmpresa().toString(QStringLiteral("dd/MM/yyyy")), true);
                       Digita(d, "mmJustificativa", QStringLiteral("Boleto pedido pelo cliente"));
                       ClicaDepois(d, "B_Visualiza");
                   });
               }},
              {QStringLiteral("?QMessageBox:Não foi possível abrir o boleto"), [](QWidget *m) { Responde(m, QMessageBox::Ok); }},
              {QStringLiteral("QMessageBox:Boletos gerados"),
               [receber](QWidget *m) {
                   Diz(QStringLiteral("boleto do título %1: %2").arg(receber, qobject_cast<QMessageBox *>(m)->text().simplified()));
                   Responde(m, QMessageBox::Ok);
               }},
              {QStringLiteral("F_Titulo_Receber_Novo"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});
}

// The boletos of a billed load list printed from the billing desk: the load list ticked, its NF-e
// sent from the document console first when the desk counts fewer authorised than it has, then
// "Boleto" on the laser printer for the titles' bank (typed), the load list the desk proposes.
void BoletoDoRomaneio(QMainWindow *janela, const QString &romaneio, const QString &banco)
{
    Percorre(QStringLiteral("boletos do romaneio"), Entrada(janela, QStringLiteral("&Faturamento"), QStringLiteral("Faturamento")),
             {{QStringLiteral("F_Faturamento"),
               [romaneio](QWidget *w) {
                   QTimer::singleShot(0, w, [w, romaneio] {
                       for (const char *filtro : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
                           if (auto *c = qobject_cast<QCheckBox *>(Filho(w, filtro)); c && !c->isChecked())
                               c->click();
                       auto *g = qobject_cast<QTableView *>(Filho(w, "cxGrid1"));
                       auto marca = [w, g, romaneio] {
                           Clica(w, "B_Localiza");
                           if (Marca(g, romaneio))
                               return true;
                           Diz(QStringLiteral("romaneio fora da mesa dos boletos: ") + romaneio);
                           return false;
                       };
                       if (!marca()) {
                           w->close();
                           return;
                       }
                       const QString notas = Celula(g, romaneio, QStringLiteral("Notas Fiscais")).trimmed();
                       const QString autorizadas = Celula(g, romaneio, QStringLiteral("Notas Autorizadas")).trimmed();
                       Diz(QStringLiteral("romaneio %1 na mesa: %2 notas, %3 autorizadas").arg(romaneio, notas, autorizadas));
                       if (autorizadas != notas) {
                           Clica(w, "b_eDoc");
                           if (!marca()) {
                               w->close();
                               return;
                           }
                       }
                       Clica(w, "b_imprime_boleto");
                       Diz(QStringLiteral("boletos do romaneio %1 pedidos").arg(romaneio));
                       w->close();
                   });
               }},
              {QStringLiteral("?F_eDoc"),
               [romaneio](QWidget *c) {
                   QTimer::singleShot(0, c, [c, romaneio] {
                       Clica(c, "btnEnvia");
                       Diz(QStringLiteral("notas do romaneio %1 enviadas").arg(romaneio));
                       c->close();
                   });
               }},
              {QStringLiteral("F_Faturamento_Impressao_Parametros"), [banco](QWidget *d) {
                   QTimer::singleShot(0, d, [d, banco] {
                       if (QWidget *tipo = Filho(d, "rgTipoImpressao"))
                           for (QRadioButton *r : tipo->findChildren<QRadioButton *>())
                               if (QString(r->text()).remove(QLatin1Char('&')) == QLatin1String("Laser"))
                                   r->click();
                       Digita(d, "CurrencyEdit1", banco, true);
                       ClicaDepois(d, "B_OK");
                   });
               }}});
}

// A lookup's row holding `valor` under the column titled `titulo` clicked and "OK" pressed.
std::function<void(QWidget *)> EscolheNaPesquisa(const QString &titulo, const QString &valor)
{
    return [titulo, valor](QWidget *p) {
        QTimer::singleShot(0, p, [p, titulo, valor] {
            if (!VaiParaLinha(qobject_cast<QTableView *>(Filho(p, "DBGrid1")), titulo, valor))
                Diz(QStringLiteral("%1 %2 fora da pesquisa").arg(titulo, valor));
            Clica(p, "B_OK");
        });
    };
}

// Steps 3 and 4 of a collection record's homologation walked on its tab: the remittance that
// carried the test titles picked in the lookup of step 3 and the step marked, then the bank's return
// in the lookup of step 4, its rows read and the step marked, and the term of responsibility
// accepted; the record is the one of the collection species `especie` in the list.
void HomologacaoRemessaRetorno(QMainWindow *janela, const QString &especie, const QString &remessa, const QString &retorno)
{
    auto passo = [](QWidget *d, const char *botao) {
        auto *b = qobject_cast<QAbstractButton *>(Filho(d, botao));
        if (!b || !b->isEnabled()) {
            Diz(QStringLiteral("homologação: %1 indisponível").arg(QLatin1String(botao)));
            return;
        }
        Clica(d, botao);
        Diz(QStringLiteral("homologação: %1 %2").arg(QLatin1String(botao), b->toolTip()));
    };
    Percorre(QStringLiteral("homologação: remessa e retorno"), Entrada(janela, QStringLiteral("F&inanceiro"), QStringLiteral("Parâmetros de Cobrança")),
             {{QStringLiteral("F_ParametrosCobranca"),
               [especie](QWidget *w) {
                   QTimer::singleShot(0, w, [w, especie] {
                       if (!VaiParaLinha(qobject_cast<QTableView *>(Filho(w, "CXG_ContasDeCobranca")), QStringLiteral("Código"), especie)) {
                           Diz(QStringLiteral("homologação: registro fora da lista: ") + especie);
                           w->close();
                           return;
                       }
                       ClicaDepois(w, "B_Altera");
                   });
               }},
              {QStringLiteral("F_ParametrosCobrancaDetalhe"),
               [passo](QWidget *d) {
                   QTimer::singleShot(0, d, [d, passo] {
                       auto texto = [d](const char *nome) {
                           auto *l = qobject_cast<QLabel *>(Filho(d, nome));
                           return l ? l->text().trimmed() : QString();
                       };
                       // Step 3: the remittance from its lookup, then the step's button.
                       if (QWidget *b = Filho(d, "SpdB_GerarRemessa"))
                           MostraAbas(b);
                       QCoreApplication::processEvents();
                       Clica(d, "SpdB_GerarRemessa");
                       auto *numero = qobject_cast<QLineEdit *>(Filho(d, "DBENumeroRemessa"));
                       Diz(QStringLiteral("homologação: remessa %1, arquivo %2").arg(numero ? numero->text().trimmed() : QString(),
                                                                                    texto("DBTArquivoRemessaGerado")));
                       passo(d, "B_P3");
                       // Step 4: the return from its lookup, its rows, then the step's button.
                       if (QWidget *b = Filho(d, "SpdB_ProcessarRetorno"))
                           MostraAbas(b);
                       QCoreApplication::processEvents();
                       Clica(d, "SpdB_ProcessarRetorno");
                       auto *g = qobject_cast<QTableView *>(Filho(d, "CXG_ProcessaRetorno"));
                       QStringList linhas;
                       for (int r = 0; g && g->model() && r < g->model()->rowCount(); ++r) {
                           QStringList celulas;
                           for (const char *titulo : {"Número Título", "Nosso Número", "Ocorrência", "Descrição Ocorrência"})
                               celulas << g->model()->index(r, Coluna(g, QString::fromUtf8(titulo))).data().toString().trimmed();
                           linhas << celulas.join(QLatin1Char(' '));
                       }
                       Diz(QStringLiteral("homologação: retorno %1, arquivo %2: %3")
                               .arg(texto("DBTRetorno"), texto("DBTArquivoRetorno"), linhas.join(QStringLiteral("; "))));
                       passo(d, "B_P4");
                       // Step 5: the term accepted, which lets the homologation be finished.
                       if (QWidget *c = Filho(d, "CHK_Termo"))
                           MostraAbas(c);
                       QCoreApplication::processEvents();
                       if (auto *c = qobject_cast<QAbstractButton *>(Filho(d, "CHK_Termo")); c && c->isEnabled() && !c->isChecked())
                           c->click();
                       else
                           Diz(QStringLiteral("homologação: termo indisponível"));
                       auto *finaliza = qobject_cast<QAbstractButton *>(Filho(d, "B_FinalizarHomolog"));
                       Diz(QStringLiteral("homologação: Finalizar Homologação %1")
                               .arg(finaliza && finaliza->isEnabled() ? QStringLiteral("liberado") : QStringLiteral("bloqueado")));
                       ClicaDepois(d, "B_Sair");
                   });
               }},
              {QStringLiteral("F_PesquisaGlobal5"), EscolheNaPesquisa(QStringLiteral("Número Remessa"), remessa)},
              {QStringLiteral("F_PesquisaGlobal5"), EscolheNaPesquisa(QStringLiteral("Número Retorno"), retorno)},
              {QStringLiteral("?QMessageBox:"), [](QWidget *m) { Responde(m, QMessageBox::No); }},
              {QStringLiteral("F_ParametrosCobranca"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});
}

// The road: an order typed, approved and put on a load list, billed and its freight bill generated;
// a payable title typed and saved with its payment data, its receipt and the payables listing
// printed to PDF files, put in a payment batch and sent to the bank as a remittance; a stand-alone
// invoice of the billing library opened with its items, another typed, closed and sent; a
// receivable title typed, found in its list and settled by a post-dated cheque; on the one session.
void Estrada(QMainWindow *janela)
{
    // An order typed in the order editor (client 6204, two items of table 200 at typed prices),
    // saved and closed, then approved on the host's own step.
    Percorre(QStringLiteral("pedido digitado"), Entrada(janela, QStringLiteral("&Vendas"), QStringLiteral("Digitação de Pedidos")),
             {{QStringLiteral("F_DigitacaoPedido"), [](QWidget *w) { ClicaDepois(w, "B_Novo"); }},
              {QStringLiteral("F_DigitacaoPedidoDetalhe"),
               [](QWidget *d) {
                   const std::pair<const char *, const char *> campos[] = {{"DBEdit4", "6204"}, {"DBEdit1", "6210"}, {"DBEdit3", "8001"},
                                                                          {"DBEdit5", "200"},  {"DBEdit6", "28"},   {"DBEdit11", "621"}};
                   for (const auto &[campo, texto] : campos)
                       Digita(d, campo, QLatin1String(texto), true);
                   ClicaDepois(d, "B_Adiciona");
               }},
              {QStringLiteral("F_DigitacaoPedidoDetalheProduto"),
               [](QWidget *i) {
                   // The price typed, the editor saves the item and starts the next one.
                   const std::tuple<const char *, const char *, const char *> itens[] = {{"10101", "10", "23,40"},
                                                                                         {"10102", "25,5", "66,00"}};
                   for (const auto &[produto, quantidade, preco] : itens) {
                       Digita(i, "Codigo_Produto", QLatin1String(produto));
                       Digita(i, "DBEdit2", QLatin1String(quantidade));
                       Digita(i, "DBEdit3", QLatin1String(preco), true);
                   }
                   ClicaDepois(i, "B_Sair");  // the next item left untyped
               }},
              {QStringLiteral("QMessageBox:Deseja gravar o registro?"), [](QWidget *m) { Responde(m, QMessageBox::No); }},
              {QStringLiteral("F_DigitacaoPedidoDetalhe"), [](QWidget *d) { ClicaDepois(d, "B_Grava"); }},
              {QStringLiteral("QMessageBox:Fechar o pedido?"), [](QWidget *m) { Responde(m, QMessageBox::Yes); }},
              {QStringLiteral("F_DigitacaoPedido"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});
    Percorre(QStringLiteral("aprovação do pedido"), Entrada(janela, QStringLiteral("&Operações"), QStringLiteral("Aprovação de Pedidos")),
             {{QStringLiteral("HostAprovacaoPedido"), [](QWidget *w) {
                   QTimer::singleShot(0, w, [w] {
                       // The order just typed: the highest key listed.
                       auto *g = qobject_cast<QTableWidget *>(Filho(w, "GrdPedidos"));
                       int linha = -1;
                       for (int r = 0; g && r < g->rowCount(); ++r)
                           if (linha < 0 || g->item(r, 0)->text().toLongLong() > g->item(linha, 0)->text().toLongLong())
                               linha = r;
                       if (linha < 0) {
                           Diz(QStringLiteral("nenhum pedido a aprovar"));
                       } else {
                           g->selectRow(linha);
                           Diz(QStringLiteral("aprovação do pedido ") + g->item(linha, 0)->text());
                           Clica(w, "BtnAprovar");
                       }
                       w->close();
                   });
               }}});

    // "Gerar Romaneio" of the order list: the order just approved (the highest listed) put on a
    // new load list, sent to shipping.
    auto romaneio = std::make_shared<QString>();
    Percorre(QStringLiteral("romaneio"), Entrada(janela, QStringLiteral("&Vendas"), QStringLiteral("Digitação de Pedidos")),
             {{QStringLiteral("F_DigitacaoPedido"), [](QWidget *w) { Clica(w, "B_Localiza"); ClicaDepois(w, "B_Carregamento"); }},
              {QStringLiteral("F_AdicionaPedidoRomaneio"), [romaneio](QWidget *w) {
                   QTimer::singleShot(0, w, [w, romaneio] {
                       auto *g = qobject_cast<QTableView *>(Filho(w, "DBGrid1"));
                       int linha = -1;
                       for (int r = 0; g && g->model() && r < g->model()->rowCount(); ++r)
                           if (linha < 0 || g->model()->index(r, 0).data().toLongLong() > g->model()->index(linha, 0).data().toLongLong())
                               linha = r;
                       if (linha < 0) {
                           Diz(QStringLiteral("nenhum pedido para o romaneio"));
                       } else {
                           const QString pedido = g->model()->index(linha, 0).data().toString();
                           g->setCurrentIndex(g->model()->index(linha, 0));
                           g->selectRow(linha);
                           Clica(w, "b_Adiciona");
                           // The screen names the load list it made on its frame (" Romaneio Número - N").
                           auto *quadro = qobject_cast<QGroupBox *>(Filho(w, "GroupBox2"));
                           const QRegularExpressionMatch m =
                               QRegularExpression(QStringLiteral("Número - (\\d+)")).match(quadro ? quadro->title() : QString());
                           *romaneio = m.hasMatch() ? m.captured(1) : QString();
                           Diz(QStringLiteral("pedido no romaneio: %1 %2").arg(pedido, *romaneio));
                           Clica(w, "b_enviar");
                       }
                       w->close();
                   });
               }},
              {QStringLiteral("?QMessageBox:Deseja enviar o romaneio gerado para expedição"), [](QWidget *m) { Responde(m, QMessageBox::Yes); }},
              {QStringLiteral("F_DigitacaoPedido"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});
    // Shipping: the load list the screen named, its items' count and weight, the truck's plate and
    // the carrier.
    Percorre(QStringLiteral("expedição"), Entrada(janela, QStringLiteral("&Operações"), QStringLiteral("Expedição de Romaneio")),
             {{QStringLiteral("HostExpedicaoRomaneio"), [romaneio](QWidget *w) {
                   QTimer::singleShot(0, w, [w, romaneio] {
                       Digita(w, "EdtRomaneio", *romaneio);
                       Clica(w, "BtnLocaliza");
                       Digita(w, "EdtPlaca", QStringLiteral("IKR2B31"));
                       Digita(w, "EdtUF", QStringLiteral("RS"));
                       Digita(w, "EdtTransportadora", QStringLiteral("8001"));
                       if (auto *c = qobject_cast<QComboBox *>(Filho(w, "CmbModalidade")))
                           c->setCurrentIndex(c->findData(0));
                       // The ten boxes weigh 183,4 kg; the weight item keeps its weight.
                       auto *g = qobject_cast<QTableWidget *>(Filho(w, "GrdItens"));
                       // What the screen proposes, as the clerk reads it: kind, count, weight.
                       QStringList propostas;
                       for (int l = 0; g && l < g->rowCount(); ++l) {
                           auto texto = [g, l](int c) { return g->item(l, c) ? g->item(l, c)->text() : QString(); };
                           propostas << QStringLiteral("%1 %2/%3").arg(texto(3), texto(5), texto(6));
                       }
                       Diz(QStringLiteral("expedição proposta: ") + propostas.join(QStringLiteral("; ")));
                       for (int l = 0; g && l < g->rowCount(); ++l)
                           if (g->item(l, 3) && g->item(l, 3)->text() == QLatin1String("Unidade") && g->item(l, 6))
                               g->item(l, 6)->setText(QStringLiteral("183,4"));
                       if (!g || g->rowCount() == 0)
                           Diz(QStringLiteral("nenhum item a expedir no romaneio ") + *romaneio);
                       else
                           Clica(w, "BtnExpedir");
                       if (w->isVisible())
                           w->close();
                   });
               }},
              {QStringLiteral("QMessageBox:expedido"), [romaneio](QWidget *m) {
                   Diz(QStringLiteral("romaneio expedido: ") + *romaneio);
                   Responde(m, QMessageBox::Ok);
               }}});

    // The billing desk: the load list ticked, closed with its seal, billed, and its NF-e sent
    // from the document console.
    Percorre(QStringLiteral("faturamento"), Entrada(janela, QStringLiteral("&Faturamento"), QStringLiteral("Faturamento")),
             {{QStringLiteral("F_Faturamento"), [romaneio](QWidget *w) {
                   QTimer::singleShot(0, w, [w, romaneio] {
                       for (const char *filtro : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
                           if (auto *c = qobject_cast<QCheckBox *>(Filho(w, filtro)); c && !c->isChecked())
                               c->click();
                       auto *g = qobject_cast<QTableView *>(Filho(w, "cxGrid1"));
                       // Each step starts from the desk's list as a search shows it.
                       auto marca = [w, g, romaneio](const char *depois) {
                           Clica(w, "B_Localiza");
                           if (Marca(g, *romaneio))
                               return true;
                           Diz(QStringLiteral("romaneio fora da mesa %1: %2").arg(QLatin1String(depois), *romaneio));
                           return false;
                       };
                       if (marca("antes do fechamento")) {
                           Clica(w, "b_fechamento");
                           if (marca("antes do faturamento")) {
                               Clica(w, "b_faturar");
                               if (marca("antes do envio")) {
                                   Diz(QStringLiteral("romaneio faturado: %1, notas %2")
                                           .arg(*romaneio, Celula(g, *romaneio, QStringLiteral("Notas Fiscais"))));
                                   Clica(w, "b_eDoc");
                                   // Its freight bill, from the invoiced notes of the load list.
                                   if (marca("antes das notas faturadas"))
                                       Clica(w, "b_NotasFaturadas");
                               }
                           }
                       }
                       w->close();
                   });
               }},
              {QStringLiteral("F_Faturamento_Detalhe_Romaneio"),
               [](QWidget *d) {
                   // Without item pages nothing but the data panel, each row of its left column
                   // as tall as it asks: no empty band (the client's situation on the right takes
                   // whatever height there is).
                   QWidget *paginas = Filho(d, "PageControl1"), *dados = Filho(d, "pnlPainelDados");
                   if (paginas && dados && !paginas->isVisible()) {
                       const QList<QWidget *> filhos = dados->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
                       int esquerda = dados->width();
                       for (QWidget *f : filhos)
                           if (f->isVisible())
                               esquerda = std::min(esquerda, f->x());
                       int sobra = d->height() - d->sizeHint().height();
                       for (QWidget *f : filhos)
                           if (f->isVisible() && f->x() == esquerda)
                               sobra += f->height() - f->sizeHint().height();
                       if (sobra > 4)
                           Diz(QStringLiteral("faixa vazia no fechamento do romaneio: %1 px").arg(sobra));
                   }
                   if (QWidget *lacre = Filho(d, "DBEditLacre"))
                       MostraAbas(lacre);
                   Digita(d, "DBEditLacre", QStringLiteral("LC-90001"), true);
                   // The company integrates its cargo with the multi-CT-e platform: the clerk
                   // picks the load list's transport operation.
                   if (auto *c = qobject_cast<QComboBox *>(Filho(d, "cmbTipoOperacaoTransportadora"))) {
                       const int i = c->findText(QStringLiteral("VENDA"), Qt::MatchStartsWith);
                       if (i < 0)
                           Diz(QStringLiteral("sem tipo de operação no fechamento do romaneio"));
                       c->setCurrentIndex(i);
                       emit c->activated(i);
                   }
                   ClicaDepois(d, "btnEncerrar");
               }},
              {QStringLiteral("QMessageBox:Deseja fechar o Romaneio?"), [](QWidget *m) { Responde(m, QMessageBox::Yes); }},
              {QStringLiteral("F_Faturamento_Detalhe_Romaneio"),
               [](QWidget *d) {
                   QTimer::singleShot(0, d, [d] {
                       Clica(d, "B_Grava");
                       if (d->isVisible())
                           Clica(d, "B_Sair");
                   });
               }},
              {QStringLiteral("QMessageBox:Confirma a geração do Faturamento"), [](QWidget *m) { Responde(m, QMessageBox::Yes); }},
              {QStringLiteral("F_eDoc"), [](QWidget *c) {
                   QTimer::singleShot(0, c, [c] {
                       Clica(c, "btnEnvia");
                       Diz(QStringLiteral("notas enviadas"));
                       c->close();
                   });
               }},
              // "Notas Faturadas": the load list's invoice clicked, "Gerar CTRC" with the demo's price
              // (8701) and cargo nature (8701), the weight the screen proposes.
              {QStringLiteral("F_Nota_Faturada"),
               [](QWidget *n) {
                   QTimer::singleShot(0, n, [n] {
                       auto *g = qobject_cast<QTableView *>(Filho(n, "DBGrid1"));
                       if (!g || !g->model() || g->model()->rowCount() == 0) {
                           Diz(QStringLiteral("nenhuma nota faturada no painel"));
                       } else {
                           Ativa(g);
                           QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
                           // Its duplicata, when it has one, printed to a PDF file from its preview.
                           auto *duplicata = qobject_cast<QAbstractButton *>(Filho(n, "b_imprime_duplicata"));
                           Diz(QStringLiteral("duplicata %1").arg(duplicata && duplicata->isEnabled() ? QStringLiteral("pedida")
                                                                                                      : QStringLiteral("indisponível")));
                           if (duplicata && duplicata->isEnabled())
                               Clica(n, "b_imprime_duplicata");
                           Clica(n, "b_Exportacao_Frete");
                       }
                       n->close();
                   });
               }},
              {QStringLiteral("?F_Preview"),
               [](QWidget *p) {
                   ImprimePreviaEmPdf(p, QDir(qEnvironmentVariable("ERP_ROTEIRO_PDF", QDir::tempPath())).filePath(QStringLiteral("duplicata.pdf")));
               }},
              {QStringLiteral("F_GerarFrete"),
               [](QWidget *f) {
                   QTimer::singleShot(0, f, [f] {
                       Digita(f, "NumEdit2", QStringLiteral("8701"), true);
                       Digita(f, "NumEdit3", QStringLiteral("8701"), true);
                       ClicaDepois(f, "SpeedButton1");
                   });
               }},
              {QStringLiteral("F_Fretes_CTRC"), [](QWidget *l) {
                   Diz(QStringLiteral("frete gerado"));
                   QTimer::singleShot(0, l, [l] { l->close(); });
               }}});

    const QString numero = qEnvironmentVariable("ERP_ROTEIRO_TITULO", QStringLiteral("NF 9901"));
    // Where the clerk prints to files.
    const QString pdfs = qEnvironmentVariable("ERP_ROTEIRO_PDF", QDir::tempPath());
    Percorre(QStringLiteral("título a pagar"), Entrada(janela, QStringLiteral("&Contas"), QStringLiteral("Títulos a Pagar")),
             {{QStringLiteral("F_Titulo_Pagar"), [](QWidget *w) { ClicaDepois(w, "B_Novo"); }},
              {QStringLiteral("F_Titulo_Pagar_Detalhe"),
               [numero](QWidget *d) {
                   Digita(d, "DBEdit_Numero", numero);
                   Digita(d, "DBEdit_Fornecedor", QStringLiteral("5001"));
                   Digita(d, "DBDate_VencimentoOriginal", HojeDaEmpresa().addDays(30).toString(QStringLiteral("dd/MM/yyyy")),
                          true);
                   Digita(d, "DBEdit_Valor", QStringLiteral("750"));
                   Digita(d, "DBEdit_Banco", QStringLiteral("341"), true);
                   Foca(d, "DBEdit_Despesas");
                   // Its payment data (the title is saved before they open): a credit in the
                   // supplier's Itaú account.
                   ClicaDepois(d, "B_AdicionaModalidade");
               }},
              {QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"),
               [](QWidget *m) {
                   const std::pair<const char *, const char *> campos[] = {
                       {"edtModalidade", "01"},        {"edtFinalidade", "20"},        {"edtTipoDocumento", "05"},
                       {"edtBancoFornecedor", "341"},  {"edtAgenciaFornecedor", "1234"}, {"edtDigitoAgencia", "5"},
                       {"edtContaFornecedor", "55555"}, {"edtDigitoConta", "1"}};
                   for (const auto &[campo, texto] : campos)
                       Digita(m, campo, QLatin1String(texto), true);
                   ClicaDepois(m, "B_Grava");
               }},
              {QStringLiteral("F_Titulo_Pagar_Detalhe"), [](QWidget *d) { ClicaDepois(d, "B_Grava"); }},
              // Its payment receipt, then the list, each printed from its preview to a PDF file.
              {QStringLiteral("F_Titulo_Pagar"),
               [numero](QWidget *w) {
                   if (!VaiParaLinha(qobject_cast<QTableView *>(Filho(w, "DBGrid1")), QStringLiteral("Número"), numero))
                       Diz(QStringLiteral("título fora da lista a pagar: ") + numero);
                   ClicaDepois(w, "B_Recibo");
               }},
              {QStringLiteral("F_Preview"),
               [](QWidget *p) {
                   Diz(QStringLiteral("recibo na prévia: %1").arg(TintaNaPagina(p) > 0 ? QStringLiteral("com texto")
                                                                                      : QStringLiteral("página em branco")));
                   ClicaDepois(p, "B_Imprime");
               }},
              {QStringLiteral("QPrintDialog"), [pdfs](QWidget *d) { ImprimeEmArquivo(d, pdfs + QStringLiteral("/recibo.pdf")); }},
              {QStringLiteral("F_Preview"),
               [](QWidget *p) {
                   Diz(QStringLiteral("recibo impresso"));
                   ClicaDepois(p, "B_Sair");
               }},
              {QStringLiteral("F_Titulo_Pagar"), [](QWidget *w) { ClicaDepois(w, "B_Print"); }},
              {QStringLiteral("F_Preview"),
               [](QWidget *p) {
                   Diz(QStringLiteral("listagem na prévia: %1").arg(TintaNaPagina(p) > 0 ? QStringLiteral("com texto")
                                                                                        : QStringLiteral("página em branco")));
                   ClicaDepois(p, "B_Imprime");
               }},
              {QStringLiteral("QPrintDialog"), [pdfs](QWidget *d) { ImprimeEmArquivo(d, pdfs + QStringLiteral("/titulos_pagar.pdf")); }},
              {QStringLiteral("F_Preview"),
               [](QWidget *p) {
                   Diz(QStringLiteral("listagem impressa"));
                   ClicaDepois(p, "B_Sair");
               }},
              {QStringLiteral("F_Titulo_Pagar"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});

    // After that title, the demo's titles GADO-0412 (supplier 6101) and PREV-07 (supplier 6105)
    // opened in turn: each names its own supplier beside the box.
    auto abreTitulo = [](const QString &numeroTitulo) {
        return Passo{QStringLiteral("F_Titulo_Pagar"), [numeroTitulo](QWidget *w) {
                         if (auto *c = qobject_cast<QComboBox *>(Filho(w, "CB_Campo")))
                             c->setCurrentIndex(c->findText(QStringLiteral("Numero_Titulo")));
                         Digita(w, "E_Pesquisa", numeroTitulo);
                         Clica(w, "B_Pesquisa");
                         if (!VaiParaLinha(qobject_cast<QTableView *>(Filho(w, "DBGrid1")), QStringLiteral("Número"), numeroTitulo)) {
                             Diz(QStringLiteral("título fora da lista a pagar: ") + numeroTitulo);
                             QTimer::singleShot(0, w, [w] { w->close(); });
                             return;
                         }
                         ClicaDepois(w, "B_Altera");
                     }};
    };
    auto leFornecedor = [](const QString &numeroTitulo) {
        return Passo{QStringLiteral("F_Titulo_Pagar_Detalhe"), [numeroTitulo](QWidget *d) {
                         QTimer::singleShot(0, d, [d, numeroTitulo] {
                             auto *codigo = qobject_cast<QLineEdit *>(Filho(d, "DBEdit_Fornecedor"));
                             auto *nome = qobject_cast<QLabel *>(Filho(d, "L_Fornecedor"));
                             Diz(QStringLiteral("título a pagar %1: fornecedor %2 \"%3\"")
                                     .arg(numeroTitulo, codigo ? codigo->text().trimmed() : QString(), nome ? nome->text() : QString()));
                             Clica(d, "B_Sair");
                         });
                     }};
    };
    Percorre(QStringLiteral("títulos a pagar depois de outro"), Entrada(janela, QStringLiteral("&Contas"), QStringLiteral("Títulos a Pagar")),
             {abreTitulo(QStringLiteral("GADO-0412")), leFornecedor(QStringLiteral("GADO-0412")),
              {QStringLiteral("?QMessageBox:"), [](QWidget *m) { Responde(m, QMessageBox::No); }},
              abreTitulo(QStringLiteral("PREV-07")), leFornecedor(QStringLiteral("PREV-07")),
              {QStringLiteral("?QMessageBox:"), [](QWidget *m) { Responde(m, QMessageBox::No); }},
              {QStringLiteral("F_Titulo_Pagar"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});

    // The treasury puts it in a batch of the paying account, then the batch goes to the bank.
    const qlonglong conta = qEnvironmentVariable("ERP_ROTEIRO_CONTA", QStringLiteral("10")).toLongLong();
    Percorre(QStringLiteral("lote de pagamento"),
             Entrada(janela, QStringLiteral("&Operações"), QStringLiteral("Formação de Lote de Pagamento")),
             {{QStringLiteral("HostFormacaoLote"), [numero, conta](QWidget *w) {
                   QTimer::singleShot(0, w, [w, numero, conta] {
                       if (auto *c = qobject_cast<QComboBox *>(Filho(w, "CmbConta")))
                           c->setCurrentIndex(c->findData(conta));
                       auto *g = qobject_cast<QTableWidget *>(Filho(w, "GrdTitulos"));
                       bool marcado = false;
                       for (int l = 0; g && l < g->rowCount(); ++l)
                           if (g->item(l, 1) && g->item(l, 1)->text() == numero) {
                               g->item(l, 0)->setCheckState(Qt::Checked);
                               marcado = true;
                           }
                       if (marcado)
                           Clica(w, "BtnFormar");
                       else
                           Diz(QStringLiteral("título fora da formação: ") + numero);
                       w->close();
                   });
               }}});
    Percorre(QStringLiteral("remessa"), Entrada(janela, QStringLiteral("F&inanceiro"), QStringLiteral("&Pagamento Eletrônico...")),
             {{QStringLiteral("QDialog"), [](QWidget *w) {
                   QTimer::singleShot(0, w, [w] {
                       // The batch just formed: the highest key listed.
                       auto *t = w->findChild<QTableWidget *>();
                       int linha = -1;
                       for (int r = 0; t && r < t->rowCount(); ++r)
                           if (linha < 0 || t->item(r, 0)->text().toLongLong() > t->item(linha, 0)->text().toLongLong())
                               linha = r;
                       if (linha < 0) {
                           Diz(QStringLiteral("nenhum lote a enviar"));
                       } else {
                           t->selectRow(linha);
                           Diz(QStringLiteral("remessa do lote ") + t->item(linha, 0)->text());
                           for (QPushButton *b : w->findChildren<QPushButton *>())
                               if (b->text() == QStringLiteral("&Enviar"))
                                   b->click();
                       }
                       w->close();
                   });
               }}});

    const QString nota = qEnvironmentVariable("ERP_ROTEIRO_NOTA", QStringLiteral("5005"));
    Percorre(QStringLiteral("itens da nota avulsa"),
             Entrada(janela, QStringLiteral("&Faturamento"), QStringLiteral("Notas Fiscais Avulsas")),
             {{QStringLiteral("F_Nota_Avulsa"),
               [nota](QWidget *w) {
                   if (qEnvironmentVariableIsSet("ERP_ROTEIRO_DEPURA")) {
                       QStringList estado;
                       for (QCheckBox *c : w->findChildren<QCheckBox *>())
                           estado << c->objectName() + QLatin1Char('=') + QString::number(c->isChecked());
                       for (QLineEdit *e : w->findChildren<QLineEdit *>())
                           estado << e->objectName() + QLatin1Char('=') + e->text();
                       Diz(QStringLiteral("lista: ") + estado.join(QLatin1Char(' ')));
                   }
                   Clica(w, "B_Localiza");
                   auto *grade = qobject_cast<QTableView *>(Filho(w, "DBGrid1"));
                   int linha = -1;
                   for (int r = 0; grade && grade->model() && r < grade->model()->rowCount() && linha < 0; ++r)
                       for (int c = 0; c < grade->model()->columnCount(); ++c)
                           if (grade->model()->index(r, c).data().toString() == nota)
                               linha = r;
                   if (linha < 0) {
                       Diz(QStringLiteral("nota não listada: %1 (%2 linhas, %3 colunas)")
                               .arg(nota)
                               .arg(grade && grade->model() ? grade->model()->rowCount() : -1)
                               .arg(grade && grade->model() ? grade->model()->columnCount() : -1));
                       for (int r = 0; grade && grade->model() && r < qMin(5, grade->model()->rowCount()); ++r) {
                           QStringList celulas;
                           for (int c = 0; c < grade->model()->columnCount(); ++c)
                               celulas << grade->model()->index(r, c).data().toString();
                           Diz(QStringLiteral("linha: ") + celulas.join(QLatin1Char('|')));
                       }
                       QTimer::singleShot(0, w, [w] { w->close(); });
                       return;
                   }
                   {
                       // The row as the clerk reads it, column by column.
                       QStringList celulas;
                       for (int c = 0; c < grade->model()->columnCount(); ++c)
                           if (!grade->isColumnHidden(c))
                               celulas << grade->model()->headerData(c, Qt::Horizontal).toString() + QLatin1Char('=')
                                              + grade->model()->index(linha, c).data().toString();
                       Diz(QStringLiteral("nota listada: ") + celulas.join(QLatin1Char('|')));
                   }
                   grade->setCurrentIndex(grade->model()->index(linha, 0));
                   grade->selectRow(linha);
                   ClicaDepois(w, "B_Altera");
               }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe"), [](QWidget *d) { ClicaDepois(d, "b_modifica_item"); }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe_Item"),
               [](QWidget *i) {
                   // Its nature of operation, as the clerk reads it in the box of the tax page.
                   if (QWidget *cfop = Filho(i, "DBEdit15"))
                       MostraAbas(cfop);
                   QCoreApplication::processEvents();
                   auto *cfop = qobject_cast<QLineEdit *>(Filho(i, "DBEdit15"));
                   Diz(QStringLiteral("itens abertos: CFOP \"%1\"").arg(cfop ? cfop->text().trimmed() : QString()));
                   ClicaDepois(i, "B_Sair");
               }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe"), [](QWidget *d) { QTimer::singleShot(0, d, [d] { d->close(); }); }},
              {QStringLiteral("F_Nota_Avulsa"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});
    // A stand-alone NF-e typed: category 8206 of company 1, client 6204 (Porto Alegre, RS), two
    // items of beef sold within the state, their ICMS as the products' group gives it (CFOP 5101,
    // CST 000, 17 %), IPI "não tributada" (53), PIS/COFINS by the product's classification; closed,
    // then sent from the list's document console.
    auto avulsa = std::make_shared<QString>();
    Percorre(QStringLiteral("nota avulsa digitada"), Entrada(janela, QStringLiteral("&Faturamento"), QStringLiteral("Notas Fiscais Avulsas")),
             {{QStringLiteral("F_Nota_Avulsa"), [](QWidget *w) { ClicaDepois(w, "B_Novo"); }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe"),
               [](QWidget *d) {
                   Digita(d, "DBEdit17", QStringLiteral("8206"), true);
                   Digita(d, "DBEdit1", QStringLiteral("6204"), true);
                   ClicaDepois(d, "b_add_item");
               }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe_Item"),
               [](QWidget *i) {
                   // Typed after the step, so that a message its fields show is answered.
                   QTimer::singleShot(0, i, [i] {
                       DigitaNaAba(i, "DBEdit9", QStringLiteral("10102"));
                       DigitaNaAba(i, "DBEditQuantidade", QStringLiteral("40"));
                       DigitaNaAba(i, "DBEditPeso", QStringLiteral("40"));
                       DigitaNaAba(i, "DBEditValorUnitario", QStringLiteral("66,00"));
                       DigitaNaAba(i, "DBEditSituacaoIPI", QStringLiteral("53"));
                       ClicaDepois(i, "B_Grava");
                   });
               }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe"), [](QWidget *d) { ClicaDepois(d, "b_add_item"); }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe_Item"),
               [](QWidget *i) {
                   // Typed after the step, so that a message its fields show is answered.
                   QTimer::singleShot(0, i, [i] {
                       DigitaNaAba(i, "DBEdit9", QStringLiteral("10103"));
                       DigitaNaAba(i, "DBEditQuantidade", QStringLiteral("30"));
                       DigitaNaAba(i, "DBEditPeso", QStringLiteral("30"));
                       DigitaNaAba(i, "DBEditValorUnitario", QStringLiteral("47,00"));
                       DigitaNaAba(i, "DBEditSituacaoIPI", QStringLiteral("53"));
                       ClicaDepois(i, "B_Grava");
                   });
               }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe"),
               [avulsa](QWidget *d) {
                   if (auto *numero = qobject_cast<QLineEdit *>(Filho(d, "DBEdit3")))
                       *avulsa = numero->text().trimmed();
                   Diz(QStringLiteral("nota avulsa digitada: ") + *avulsa);
                   ClicaDepois(d, "b_conferir_nota");
               }},
              // Closed, the editor gives way to the list.
              {QStringLiteral("F_Nota_Avulsa"), [avulsa](QWidget *w) {
                   Diz(QStringLiteral("nota avulsa fechada"));
                   Clica(w, "B_Localiza");
                   auto *grade = qobject_cast<QTableView *>(Filho(w, "DBGrid1"));
                   if (!VaiParaLinha(grade, QStringLiteral("Documento"), *avulsa)) {
                       Diz(QStringLiteral("nota avulsa fora da lista: ") + *avulsa);
                       QTimer::singleShot(0, w, [w] { w->close(); });
                       return;
                   }
                   ClicaDepois(w, "b_eDoc");
               }},
              {QStringLiteral("F_eDoc"), [](QWidget *c) {
                   QTimer::singleShot(0, c, [c] {
                       Clica(c, "btnEnvia");
                       Diz(QStringLiteral("nota avulsa enviada"));
                       c->close();
                   });
               }},
              {QStringLiteral("F_Nota_Avulsa"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});
    // The incoming invoices' list, opened as the clerk opens it (measured as every window is).
    Percorre(QStringLiteral("notas de entrada"), Entrada(janela, QStringLiteral("&Entradas"), QStringLiteral("Notas de Entrada")),
             {{QStringLiteral("F_Nota_Entrada_Novo"), [](QWidget *w) {
                   Diz(QStringLiteral("notas de entrada abertas"));
                   QTimer::singleShot(0, w, [w] { w->close(); });
               }}});
    // A receivable title typed in its editor (a "Diversos" title of client 6204, the meat sales'
    // account), saved, then found in the list by its number.
    const QString receber = qEnvironmentVariable("ERP_ROTEIRO_RECEBER", QStringLiteral("RC 9901"));
    auto chaveReceber = std::make_shared<QString>();
    Percorre(QStringLiteral("título a receber"), Entrada(janela, QStringLiteral("F&inanceiro"), QStringLiteral("Títulos a Receber")),
             {{QStringLiteral("F_Titulo_Receber_Novo"), [](QWidget *w) { ClicaDepois(w, "B_Novo"); }},
              {QStringLiteral("F_Titulo_Receber_Novo_Detalhe"),
               [receber](QWidget *d) {
                   Digita(d, "DBEdit1", receber, true);
                   Digita(d, "DBEdit2", QStringLiteral("6204"), true);
                   Digita(d, "DBEdit3", QStringLiteral("3101"), true);
                   Digita(d, "DBEdit4", QStringLiteral("1234,56"), true);
                   Digita(d, "DBDateEdit_VencimentoOriginal",
                          HojeDaEmpresa().addDays(45).toString(QStringLiteral("dd/MM/yyyy")), true);
                   // Collected by the orders' Bradesco boleto (species 621, which sets bank 237), on
                   // the collection account 12347 typed into the box beside the bank.
                   Digita(d, "DBEdit8", QStringLiteral("621"), true);
                   if (QWidget *conta = Filho(d, "DBEdit17"); conta && conta->isVisible()) {
                       Digita(d, "DBEdit17", QStringLiteral("12347"), true);
                       Diz(QStringLiteral("conta corrente do título: ") + qobject_cast<QLineEdit *>(conta)->text());
                   } else
                       Diz(QStringLiteral("conta corrente do título oculta"));
                   ClicaDepois(d, "B_Grava");
               }},
              {QStringLiteral("F_Titulo_Receber_Novo"), [receber, chaveReceber](QWidget *w) {
                   QTimer::singleShot(0, w, [w, receber, chaveReceber] {
                       if (auto *c = qobject_cast<QComboBox *>(Filho(w, "CB_Campo")))
                           c->setCurrentIndex(c->findText(QStringLiteral("Numero Titulo")));
                       Digita(w, "E_Conteudo", receber);
                       Clica(w, "B_Pesquisa");
                       auto *g = qobject_cast<QTableView *>(Filho(w, "DBGrid1"));
                       if (VaiParaLinha(g, QStringLiteral("Número"), receber)) {
                           const int linha = g->currentIndex().row();
                           *chaveReceber = g->model()->index(linha, Coluna(g, QStringLiteral("Chave"))).data().toString();
                           Diz(QStringLiteral("título a receber listado: %1 %2")
                                   .arg(receber, g->model()->index(linha, Coluna(g, QStringLiteral("Valor"))).data().toString()));
                       } else
                           Diz(QStringLiteral("título fora da lista a receber: ") + receber);
                       w->close();
                   });
               }}});
    // The general collection parameters locked ("Gravar e Bloquear") and unlocked again by a login
    // typed into the lock's login window: the login that walks the road, when it has a password;
    // otherwise its own name is tried first as the window proposes it (and refused), then the
    // administrator the road names types his.
    const QString senhaPropria = qEnvironmentVariable("ERP_DB_PASSWORD");
    const QString usuario = senhaPropria.isEmpty() ? qEnvironmentVariable("ERP_ROTEIRO_ADMIN") : qEnvironmentVariable("ERP_DB_USER");
    if (const QString senha = senhaPropria.isEmpty() ? qEnvironmentVariable("ERP_ROTEIRO_ADMIN_SENHA") : senhaPropria;
        !usuario.isEmpty() && !senha.isEmpty()) {
        auto bloqueio = [](QWidget *w) {
            QTimer::singleShot(0, w, [w] {
                if (QWidget *b = Filho(w, "B_Bloqueio"))
                    MostraAbas(b);
                QCoreApplication::processEvents();
                if (auto *b = qobject_cast<QAbstractButton *>(Filho(w, "B_Bloqueio")))
                    Diz(QStringLiteral("parâmetros de cobrança: ") + b->text());
                ClicaDepois(w, "B_Bloqueio");
            });
        };
        auto login = [usuario, senha](QWidget *l) {
            QTimer::singleShot(0, l, [l, usuario, senha] {
                Digita(l, "EDT_User", usuario);
                Digita(l, "EDT_PW", senha);
                ClicaDepois(l, "B_OK");
            });
        };
        QList<Passo> passos{{QStringLiteral("F_ParametrosCobranca"), bloqueio}};
        if (senhaPropria.isEmpty())
            passos << Passo{QStringLiteral("F_Login_ParametrosCobranca"),
                            [](QWidget *l) {
                                QTimer::singleShot(0, l, [l] {
                                    if (auto *u = qobject_cast<QLineEdit *>(Filho(l, "EDT_User")))
                                        Diz(QStringLiteral("login proposto: ") + u->text());
                                    ClicaDepois(l, "B_OK");
                                });
                            }}
                   << Passo{QStringLiteral("QMessageBox:Senha e usuário não combinam"), [](QWidget *m) {
                                Diz(QStringLiteral("mensagem: ") + qobject_cast<QMessageBox *>(m)->text());
                                Responde(m, QMessageBox::Ok);
                            }};
        Percorre(QStringLiteral("bloqueio dos parâmetros de cobrança"),
                 Entrada(janela, QStringLiteral("F&inanceiro"), QStringLiteral("Parâmetros de Cobrança")),
                 passos + QList<Passo>{
                  {QStringLiteral("F_Login_ParametrosCobranca"), login},
                  {QStringLiteral("F_ParametrosCobranca"), bloqueio},
                  {QStringLiteral("F_Login_ParametrosCobranca"), login},
                  {QStringLiteral("F_ParametrosCobranca"),
                   [](QWidget *w) {
                       QTimer::singleShot(0, w, [w] {
                           if (auto *b = qobject_cast<QAbstractButton *>(Filho(w, "B_Bloqueio")))
                               Diz(QStringLiteral("parâmetros de cobrança: ") + b->text());
                           w->close();
                       });
                   }}});
    }
    // Its boleto run from the list, and that of a demo title of the login's (already on its
    // collection account).
    BoletoDoTitulo(janela, receber);
    if (const QString demo = qEnvironmentVariable("ERP_ROTEIRO_BOLETO"); !demo.isEmpty())
        BoletoDoTitulo(janela, demo);
    // A demo collection record's homologation: its remittance and return picked (steps 3 and 4).
    if (const QString especie = qEnvironmentVariable("ERP_ROTEIRO_HOMOLOGACAO"); !especie.isEmpty())
        HomologacaoRemessaRetorno(janela, especie, qEnvironmentVariable("ERP_ROTEIRO_HOMOLOGACAO_REMESSA"),
                                  qEnvironmentVariable("ERP_ROTEIRO_HOMOLOGACAO_RETORNO"));
    // The boletos of a demo load list billed earlier, from the billing desk.
    if (const QString carga = qEnvironmentVariable("ERP_ROTEIRO_ROMANEIO_BOLETO"); !carga.isEmpty())
        BoletoDoRomaneio(janela, carga, qEnvironmentVariable("ERP_ROTEIRO_ROMANEIO_BANCO"));
    // That title settled by a post-dated cheque (settlement type 4) into the account the type
    // proposes, the cheque read from its CMC-7 line (bank 341, agency 1234, cheque 000123, account
    // ending 567890) and due in thirty days.
    Percorre(QStringLiteral("liquidação por cheque"), Entrada(janela, QStringLiteral("&Contas"), QStringLiteral("Liquidação de Títulos")),
             {{QStringLiteral("F_Recebimento_Titulo"),
               [chaveReceber](QWidget *w) {
                   QTimer::singleShot(0, w, [w, chaveReceber] {
                       Digita(w, "Edit_Local", QStringLiteral("1"), true);
                       if (auto *criterio = qobject_cast<QComboBox *>(Filho(w, "ComboBox1")))
                           criterio->setCurrentIndex(criterio->findText(QStringLiteral("Chave")));
                       Digita(w, "Edit1", *chaveReceber, true);
                       auto *pendentes = qobject_cast<QTableWidget *>(Filho(w, "DBGrid3"));
                       if (qEnvironmentVariableIsSet("ERP_ROTEIRO_DEPURA"))
                           Diz(QStringLiteral("pendentes: %1").arg(pendentes ? pendentes->rowCount() : -1));
                       Digita(w, "Edit3", QStringLiteral("4"), true);
                       if (!pendentes || pendentes->rowCount() == 0 || !pendentes->item(0, 0)) {
                           Diz(QStringLiteral("nenhum título a liquidar: ") + *chaveReceber);
                           w->close();
                           return;
                       }
                       pendentes->item(0, 0)->setCheckState(Qt::Checked);
                       ClicaDepois(w, "b_baixar");
                   });
               }},
              {QStringLiteral("F_Recebimento_Titulo_Cheque"), [](QWidget *c) { ClicaDepois(c, "SpeedButton1"); }},
              {QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"),
               [](QWidget *d) {
                   QTimer::singleShot(0, d, [d] {
                       Clica(d, "B_CodigoBarra");
                       Digita(d, "DBEdit4", QStringLiteral("341123450180001235300005678901"), true);
                       Digita(d, "DBDateEdit1", HojeDaEmpresa().addDays(30).toString(QStringLiteral("dd/MM/yyyy")), true);
                       ClicaDepois(d, "B_OK");
                   });
               }},
              {QStringLiteral("F_Recebimento_Titulo_Cheque"), [](QWidget *c) { ClicaDepois(c, "B_OK"); }},
              {QStringLiteral("QMessageBox:Baixa realizada com sucesso"),
               [](QWidget *m) {
                   Diz(QStringLiteral("liquidação por cheque"));
                   Responde(m, QMessageBox::Ok);
               }},
              {QStringLiteral("F_Recebimento_Titulo"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});
    // The settled title opened again, its pages looked at: the receipt's history names the
    // cheque's bank, agency and account as codes.
    Percorre(QStringLiteral("histórico do título a receber"), Entrada(janela, QStringLiteral("F&inanceiro"), QStringLiteral("Títulos a Receber")),
             {{QStringLiteral("F_Titulo_Receber_Novo"),
               [receber](QWidget *w) {
                   QTimer::singleShot(0, w, [w, receber] {
                       for (const char *filtro : {"CB_Abertos", "CB_Liquidados"})
                           if (auto *c = w->findChild<QCheckBox *>(QLatin1String(filtro)); c && !c->isChecked())
                               c->click();
                       if (auto *c = qobject_cast<QComboBox *>(Filho(w, "CB_Campo")))
                           c->setCurrentIndex(c->findText(QStringLiteral("Numero Titulo")));
                       Digita(w, "E_Conteudo", receber);
                       Clica(w, "B_Pesquisa");
                       if (!VaiParaLinha(qobject_cast<QTableView *>(Filho(w, "DBGrid1")), QStringLiteral("Número"), receber)) {
                           Diz(QStringLiteral("título fora da lista a receber: ") + receber);
                           w->close();
                           return;
                       }
                       ClicaDepois(w, "B_Altera");
                   });
               }},
              {QStringLiteral("F_Titulo_Receber_Novo_Detalhe"),
               [](QWidget *d) {
                   QTimer::singleShot(0, d, [d] {
                       PercorreAbas(d);
                       if (QWidget *g = Filho(d, "Grid_Baixa"))
                           MostraAbas(g);
                       QCoreApplication::processEvents();
                       auto *g = qobject_cast<QTableView *>(Filho(d, "Grid_Baixa"));
                       QStringList linhas;
                       for (int r = 0; g && g->model() && r < g->model()->rowCount(); ++r) {
                           QStringList celulas;
                           for (const char *titulo : {"Espécie", "Banco", "Agência", "Conta"})
                               celulas << g->model()->index(r, Coluna(g, QString::fromUtf8(titulo))).data().toString().trimmed();
                           linhas << celulas.join(QLatin1Char(' '));
                       }
                       Diz(QStringLiteral("histórico do título: ") + linhas.join(QStringLiteral("; ")));
                       ClicaDepois(d, "B_Sair");
                   });
               }},
              {QStringLiteral("?QMessageBox:"), [](QWidget *m) { Responde(m, QMessageBox::No); }},
              {QStringLiteral("F_Titulo_Receber_Novo"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});
    Diz(QStringLiteral("fim"));
}

#include "EstradaDocumentos.h"
#include "EstradaBalcao.inc"

void Comeca()
{
    // Nothing may hang the host: the road has two minutes.
    auto *limite = new QTimer(qApp);
    limite->setSingleShot(true);
    QObject::connect(limite, &QTimer::timeout, [] {
        Diz(QStringLiteral("tempo esgotado"));
        _exit(3);
    });
    limite->start(120000);
    auto *espera = new QTimer(qApp);
    QObject::connect(espera, &QTimer::timeout, [espera] {
        QMainWindow *janela = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *j = qobject_cast<QMainWindow *>(w); j && j->isVisible())
                janela = j;
        if (!janela)
            return;
        espera->stop();
        if (qgetenv("ERP_ROTEIRO") == "documentos")
            EstradaDocumentos(janela);
        else if (qEnvironmentVariable("ERP_ROTEIRO") == QLatin1String("balcao"))
            EstradaBalcao(janela);
        else
            Estrada(janela);
        // Amounts shown raw on the way: the host ends saying so.
        QCoreApplication::exit(g_valoresCrus ? 4 : 0);
    });
    espera->start(50);
}

}  // namespace

// The road runs on the offscreen platform with a screen of the size the windows are made for
// (1366x768, its screen file), where nothing is drawn on a real display. The host does not wait
// for its window on the offscreen platform, and the finance library then talks to the command
// line; asked by the host or a library of this system (never by Qt's own libraries), the name of
// the platform is told as a desk's, so that they behave as on a desk.
QString QGuiApplication::platformName()
{
    using Real = QString (*)();
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "_ZN15QGuiApplication12platformNameEv"));
    const QString nome = real ? real() : QString();
    if (nome != QLatin1String("offscreen") || !qEnvironmentVariableIsSet("ERP_ROTEIRO"))
        return nome;
    Dl_info quem{};
    if (dladdr(__builtin_return_address(0), &quem) && quem.dli_fname
        && !QFileInfo(QString::fromLocal8Bit(quem.dli_fname)).fileName().startsWith(QLatin1String("libQt")))
        return QStringLiteral("roteiro");
    return nome;
}

// A document the program opens in the desk's viewer (a DANFE previewed) is, on the road, told on the
// standard error and copied where the clerk prints, as the viewer would show it.
bool QDesktopServices::openUrl(const QUrl &url)
{
    using Real = bool (*)(const QUrl &);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "_ZN16QDesktopServices7openUrlERK4QUrl"));
    if (!qEnvironmentVariableIsSet("ERP_ROTEIRO"))
        return real && real(url);
    const QString arquivo = url.toLocalFile();
    const QString copia = QDir(qEnvironmentVariable("ERP_ROTEIRO_PDF", QDir::tempPath())).filePath(QStringLiteral("aberto-") + QFileInfo(arquivo).fileName());
    Diz(QStringLiteral("arquivo aberto: %1 (%2)").arg(QFileInfo(arquivo).fileName(), QFile::copy(arquivo, copia) ? copia : QStringLiteral("não copiado")));
    return !arquivo.isEmpty();
}

namespace {

// Called while the host builds its application object: the rest waits for its event loop.
void Inicia()
{
    if (qEnvironmentVariableIsSet("ERP_ROTEIRO"))
        QMetaObject::invokeMethod(QCoreApplication::instance(), &Comeca, Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Inicia)
